/*
 * Computes a book's word and chapter totals in SQL and measures them against the project's target,
 * rounded to whole percent.
 */
#include "export/projectfigures.h"

#include "store/readquery.h"

#include <algorithm>
#include <cmath>

namespace tessaly {

ProjectFigures ProjectFigures::read(const Database &db, const QString &bookId)
{
    // total() gives 0 instead of null for a book without chapters, and the status comparison
    // counts 1 for a match.
    ReadQuery query(
        db, "SELECT count(*), total(wordCount), total(status = 'done') FROM chapters WHERE bookId = ?",
        {bookId});
    if (!query.next())
        return {};
    return {query.integer(1), query.integer(0), query.integer(2)};
}

std::optional<qint64> projectTarget(const Record &project)
{
    const auto found = project.find("targetWordCount");
    if (found == project.end() || !found->is_number())
        return std::nullopt;
    const double target = found->get<double>();
    // Written as a negation so that NaN is refused too.
    if (!(target > 0))
        return std::nullopt;
    return qint64(std::llround(target));
}

std::optional<int> targetProgress(qint64 totalWords, std::optional<qint64> target)
{
    // A target of 0.4 passes projectTarget() but rounds to 0, so the division needs its own guard.
    if (!target || *target <= 0)
        return std::nullopt;
    // 1250 of 5000 words gives 25. The cap is applied before the conversion, so a huge ratio
    // cannot overflow int.
    return int(std::min<double>(100, std::round(double(totalWords) / double(*target) * 100)));
}

QString targetProgressText(std::optional<int> progress)
{
    return progress ? QString::number(*progress) + QLatin1Char('%') : QStringLiteral("—");
}

} // namespace tessaly
