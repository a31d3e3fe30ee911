#pragma once

#include "storybible/chapterscan.h"

#include <QAbstractListModel>
#include <QSet>
#include <QStringList>

#include <vector>

namespace tessaly {

// The manual chapter links as a list: a row with a tick per chapter of the book, in chapter
// order. The rows are set once per book; a selection only moves the ticks. A chapter shows
// ticked when it is linked and not detected.
class ChapterLinksModel final : public QAbstractListModel
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ChapterLinksModel)

public:
    static constexpr int IdRole = Qt::UserRole;

    explicit ChapterLinksModel(QObject *parent = nullptr);
    ~ChapterLinksModel() override;

    // Resets the rows only when the chapters differ from those shown.
    void setChapters(const std::vector<ChapterScan::Chapter> &chapters);
    // Ticks the linked chapters that are not detected; only the rows that change are reported.
    void setLinks(const QStringList &linked, const QStringList &detected);
    // The texts follow the interface language.
    void retranslate();

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;

Q_SIGNALS:
    // The author ticked or unticked a chapter.
    void linkToggled(const QString &chapterId, bool linked);

private:
    std::vector<ChapterScan::Chapter> m_chapters;
    std::vector<bool> m_ticked;
};

} // namespace tessaly
