#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <vector>

namespace tessaly {

// Which versions of a book's chapters to let go. Thinning by age: every version of the last 24
// hours, the newest of each chapter per local day for 30 days, the newest per local week after
// that. Then a budget in words: the oldest go first until the versions hold no more words than
// the budget. The version named as kept (the one just written) always stays.
struct VersionPruning
{
    struct Entry
    {
        QString id;
        QString chapterId;
        QDateTime createdAt; // UTC
        qint64 words = 0;
    };

    static constexpr int keepAllHours = 24;
    static constexpr int dailyDays = 30;
    static constexpr qint64 budgetFactor = 2; // times the book's words

    static QStringList toRemove(std::vector<Entry> versions, const QDateTime &now, qint64 budgetWords,
                                const QString &keptId = {});
};

} // namespace tessaly
