#pragma once

#include "store/chaptersummary.h"

#include <QAbstractListModel>
#include <QSet>
#include <QStringList>

#include <vector>

namespace tessaly {

// One checkable row per chapter of the book, "Chapter {n}", checked when the chapter is among the
// chosen ones. A model rather than a widget per chapter, so a 3,000-chapter book costs nothing
// until rows are painted.
class ChapterChipsModel final : public QAbstractListModel
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ChapterChipsModel)

public:
    explicit ChapterChipsModel(QObject *parent = nullptr);

    void setChapters(std::vector<ChapterSummary> chapters);
    void setChosen(const QStringList &chapterIds);
    void setEditable(bool editable);

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;

Q_SIGNALS:
    // The author ticked or unticked a chapter.
    void toggled(const QString &chapterId, bool chosen);

private:
    std::vector<ChapterSummary> m_chapters;
    QSet<QString> m_chosen;
    bool m_editable = false;
};

} // namespace tessaly
