/*
 * Derives today's words, the week's words and the streak from the writing logs and the current
 * book's chapters. A full computation reads the chapter sums once and the logs day by day; after a
 * save, the earlier result is adjusted by the change in today's words instead. That shortcut
 * relies on the day key kept with the figures.
 */
#include "writing/dayfigures.h"

#include "store/clock.h"
#include "store/database.h"
#include "store/tablenames.h"

#include <QHash>

#include <algorithm>

namespace tessaly {

namespace {

qint64 loggedWords(const Database &db, const QString &dayKey)
{
    qint64 words = 0;
    for (const Record &log : db.where(Tables::writingLogs, QStringLiteral("date"), toUtf8(dayKey)))
        words += integerField(log, "words");
    return words;
}

// The book's chapter words per day of change, from a day on, in one read of the columns.
QHash<QString, qint64> chapterWordsSince(const Database &db, const std::optional<QString> &bookId,
                                         const QString &firstDay)
{
    QHash<QString, qint64> words;
    if (!bookId)
        return words;
    // The dates compare as text: a timestamp that begins with firstDay is longer than it and sorts
    // after it, so that day is included.
    const QList<QVariantList> rows =
        db.select(QStringLiteral("SELECT substr(updatedAt, 1, 10), sum(wordCount) FROM chapters "
                                 "WHERE bookId = ? AND updatedAt >= ? GROUP BY 1"),
                  {*bookId, firstDay});
    for (const QVariantList &row : rows)
        words.insert(row.value(0).toString(), row.value(1).toLongLong());
    return words;
}

} // namespace

DayFigures DayFigures::compute(const Database &db, const std::optional<QString> &bookId)
{
    const QHash<QString, qint64> chapters =
        chapterWordsSince(db, bookId, Clock::dayKeyDaysBack(streakLookBackDays));
    const QString today = Clock::todayKey();
    // The two sources are compared, not added: 300 logged and 500 changed words make a day of 500.
    auto words = [&](int daysBack) {
        const QString day = daysBack == 0 ? today : Clock::dayKeyDaysBack(daysBack);
        return std::max(loggedWords(db, day), chapters.value(day));
    };
    DayFigures figures;
    figures.m_today = today;
    figures.todayWords = words(0);
    figures.weekWords = figures.todayWords;
    for (int back = 1; back < 7; ++back)
        figures.weekWords += words(back);
    // Without words today the streak is 0, whatever yesterday held. With words today and on the
    // two days before, but not on the third, the loop stops at 3.
    if (figures.todayWords > 0) {
        figures.streak = 1;
        while (figures.streak <= streakLookBackDays && words(figures.streak) > 0)
            ++figures.streak;
    }
    return figures;
}

std::optional<DayFigures> DayFigures::afterSaveToday(const Database &db, qint64 bookWordsToday) const
{
    if (m_today.isEmpty() || m_today != Clock::todayKey())
        return std::nullopt;
    const qint64 today = std::max(loggedWords(db, m_today), bookWordsToday);
    // A first word today may join a run of earlier days, whose length these figures don't hold.
    if (today > 0 && todayWords == 0)
        return std::nullopt;
    DayFigures figures = *this;
    // Only the difference enters the week: today going from 800 to 1000 turns a week of 5000 into
    // 5200.
    figures.weekWords += today - todayWords;
    figures.todayWords = today;
    figures.streak = today > 0 ? streak : 0;
    return figures;
}

} // namespace tessaly
