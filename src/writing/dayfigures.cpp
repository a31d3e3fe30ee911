/*
 * Works out the desk's word figures for the day, the week and the streak. The full computation
 * reads every day of the streak look-back, while the path after a save starts from earlier figures
 * and swaps in today's count. That shortcut relies on the day key noted by the full computation.
 */
#include "writing/dayfigures.h"

#include "store/clock.h"

#include <algorithm>
#include <vector>

namespace tessaly {

namespace {

constexpr int kWeekDays = 7;
constexpr WritingFigures::DayRule kRule = WritingFigures::DayRule::Desk;

} // namespace

DayFigures DayFigures::compute(const Database &db, const std::optional<QString> &bookId)
{
    const QString today = Clock::todayKey();
    const std::vector<DayWords> days = WritingFigures::wordsPerDay(
        db, kRule, bookId, WritingFigures::daysBefore(today, WritingFigures::streakWindow(kRule) - 1), today);
    std::vector<qint64> words;
    for (const DayWords &day : days)
        words.push_back(day.words);
    DayFigures figures;
    figures.m_today = today;
    figures.todayWords = words.empty() ? 0 : words.back();
    // A list shorter than seven days is summed whole, so the start never falls before the first
    // entry.
    const auto week = words.end() - std::min<qsizetype>(kWeekDays, qsizetype(words.size()));
    for (auto day = week; day != words.end(); ++day)
        figures.weekWords += *day;
    figures.streak = WritingFigures::streaks(words).current;
    return figures;
}

std::optional<DayFigures> DayFigures::afterSaveToday(const Database &db, qint64 bookWordsToday) const
{
    if (m_today.isEmpty() || m_today != Clock::todayKey())
        return std::nullopt;
    const qint64 today = std::max(WritingFigures::loggedWordsOfDay(db, m_today), bookWordsToday);
    if (today > 0 && todayWords == 0)
        return std::nullopt;
    DayFigures figures = *this;
    // The week already holds today's old count, so only the difference is added: going from 300 to
    // 450 today turns 2000 into 2150.
    figures.weekWords += today - todayWords;
    figures.todayWords = today;
    figures.streak = today > 0 ? streak : 0;
    return figures;
}

bool DayFigures::streakAtLimit() const
{
    return streak >= WritingFigures::streakWindow(kRule);
}

} // namespace tessaly
