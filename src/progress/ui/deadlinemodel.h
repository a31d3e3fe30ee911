#pragma once

#include "progress/progressfigures.h"

#include <QAbstractListModel>

#include <vector>

namespace tessaly {

// The rows of "Deadlines", one per project with a deadline. Texts are made when a row is drawn,
// so thousands of projects cost only the rows on screen.
class DeadlineModel final : public QAbstractListModel
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(DeadlineModel)

public:
    enum Role {
        TitleRole = Qt::DisplayRole,
        WhenRole = Qt::UserRole, // "{date} · {countdown}"
        WordsRole,               // "{words} / {target} words"
        RatioRole,               // 0…100
        BookIdRole,
    };

    explicit DeadlineModel(QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;

    void setEntries(const std::vector<DeadlineEntry> &entries);
    // Every row is drawn again, for a new language.
    void refreshTexts();

    // The title an entry shows: the book's title, or "Untitled project".
    static QString titleOf(const DeadlineEntry &entry);

private:
    std::vector<DeadlineEntry> m_entries;
};

} // namespace tessaly
