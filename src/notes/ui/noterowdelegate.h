#pragma once

#include <QStyledItemDelegate>

namespace tessaly {

// Paints a row of the notes list: the title with its pin mark, the excerpt, then the tags and the
// date. The row's texts sit in the item's roles (fill()).
class NoteRowDelegate final : public QStyledItemDelegate
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(NoteRowDelegate)

public:
    enum Role { IdRole = Qt::UserRole, PinnedRole, ExcerptRole, TagsRole, DateRole };

    using QStyledItemDelegate::QStyledItemDelegate;

    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    void paint(QPainter *painter, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override;
};

} // namespace tessaly
