#pragma once

#include <QStyledItemDelegate>

namespace tessaly {

// Paints a row of the world entry list: the name, below it the subtitle and the first tags, and
// at the right a delete mark that reports the row's entry when clicked.
class WorldRowDelegate final : public QStyledItemDelegate
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(WorldRowDelegate)

public:
    enum Role { IdRole = Qt::UserRole, SubtitleRole, TagsRole };

    using QStyledItemDelegate::QStyledItemDelegate;

    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    void paint(QPainter *painter, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override;
    // Where the delete mark of a row drawn in rect sits.
    static QRect deleteRect(const QRect &rect);

Q_SIGNALS:
    void deleteRequested(const QString &entryId);

protected:
    bool editorEvent(QEvent *event, QAbstractItemModel *model, const QStyleOptionViewItem &option,
                     const QModelIndex &index) override;
};

} // namespace tessaly
