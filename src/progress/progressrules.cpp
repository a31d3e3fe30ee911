/*
 * Turns word counts and day keys into levels, message keys, percentages and labels. It keeps no
 * state and reads no store, so a result depends on the arguments alone.
 */
#include "progress/progressrules.h"

#include <QDate>

#include <algorithm>
#include <cmath>

namespace tessaly {

namespace {

QDate dateOf(const QString &dayKey)
{
    // The first ten characters are enough, so an ISO timestamp works like a bare date; unreadable
    // text gives an invalid date.
    return QDate::fromString(dayKey.left(10), Qt::ISODate);
}

} // namespace

int ProgressRules::heatmapLevel(qint64 words)
{
    if (words <= 0)
        return 0;
    if (words < 800)
        return 1;
    return words < 1800 ? 2 : 3;
}

QString ProgressRules::messageKey(int percent)
{
    if (percent <= 0)
        return QStringLiteral("progress.message.notStarted");
    if (percent < 50)
        return QStringLiteral("progress.message.keepGoing");
    if (percent < 100)
        return QStringLiteral("progress.message.almostThere");
    return QStringLiteral("progress.message.complete");
}

int ProgressRules::deadlineRatio(qint64 words, std::optional<qint64> target)
{
    const qint64 of = target.value_or(1);
    if (of <= 0)
        return words > 0 ? 100 : 0;
    // Capped before the cast, so a huge count cannot overflow int: 1500 of 1200 words is 125,
    // returned as 100.
    return int(std::min(100.0, std::round(double(words) / double(of) * 100.0)));
}

std::optional<qint64> ProgressRules::daysBetween(const QString &from, const QString &to)
{
    const QDate start = dateOf(from);
    const QDate end = dateOf(to);
    if (!start.isValid() || !end.isValid())
        return std::nullopt;
    return start.daysTo(end);
}

QString ProgressRules::shortLabel(const QString &dayKey)
{
    const QDate date = dateOf(dayKey);
    // An invalid date has month and day 0, so an unreadable key gives "0/0".
    return QStringLiteral("%1/%2").arg(date.month()).arg(date.day());
}

} // namespace tessaly
