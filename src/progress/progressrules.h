#pragma once

#include <QString>

#include <optional>

namespace tessaly {

// The small computations of the progress view, on plain values.
class ProgressRules final
{
public:
    static constexpr int recentDays = 14;
    static constexpr int weekDays = 7;
    static constexpr int monthDays = 30;
    static constexpr int heatmapCells = 364;

    // 0 empty; 1–799 level 1; 800–1799 level 2; 1800 and more level 3.
    static int heatmapLevel(qint64 words);
    // The text key of the message for a percentage of the goal.
    static QString messageKey(int percent);
    // min(100, round(words ÷ target × 100)); a missing target counts as 1. No words over a target
    // of 0 is 0 %, not undefined.
    static int deadlineRatio(qint64 words, std::optional<qint64> target);
    // to − from in days, or nothing when either is no day key.
    static std::optional<qint64> daysBetween(const QString &from, const QString &to);
    // "M/D" of a day key, as the charts and the streak cells label days.
    static QString shortLabel(const QString &dayKey);
};

} // namespace tessaly
