#include "writing/dayfigures.h"

#include "store/clock.h"
#include "store/database.h"

#include <algorithm>

namespace tessaly {

qint64 DayFigures::wordsOfDay(const Database &db, const std::optional<QString> &bookId, const QString &dayKey)
{
    qint64 logged = 0;
    for (const Record &log : db.where(QStringLiteral("writingLogs"), QStringLiteral("date"), toUtf8(dayKey)))
        logged += integerField(log, "words");
    qint64 chapters = 0;
    if (bookId) {
        const QList<QVariantList> rows =
            db.select(QStringLiteral("SELECT coalesce(sum(wordCount), 0) FROM chapters "
                                     "WHERE bookId = ? AND substr(updatedAt, 1, 10) = ?"),
                      {*bookId, dayKey});
        if (!rows.isEmpty())
            chapters = rows.first().value(0).toLongLong();
    }
    return std::max(logged, chapters);
}

DayFigures DayFigures::compute(const Database &db, const std::optional<QString> &bookId)
{
    DayFigures figures;
    figures.todayWords = wordsOfDay(db, bookId, Clock::todayKey());
    figures.weekWords = figures.todayWords;
    for (int back = 1; back < 7; ++back)
        figures.weekWords += wordsOfDay(db, bookId, Clock::dayKeyDaysBack(back));
    if (figures.todayWords > 0) {
        figures.streak = 1;
        while (figures.streak <= streakLookBackDays &&
               wordsOfDay(db, bookId, Clock::dayKeyDaysBack(figures.streak)) > 0)
            ++figures.streak;
    }
    return figures;
}

} // namespace tessaly
