#pragma once

#include "store/record.h"

#include <QString>

#include <optional>

namespace tessaly {

class Database;

// The live totals of a book's project: read from the chapter list's columns, never a content.
struct ProjectFigures
{
    qint64 totalWords = 0;
    qint64 chapters = 0;
    qint64 completed = 0; // chapters whose status is "done"

    bool operator==(const ProjectFigures &) const = default;

    static ProjectFigures read(const Database &db, const QString &bookId);
};

// The project's target word count; none when it is null, missing or not above 0.
std::optional<qint64> projectTarget(const Record &project);

// min(100, round(total ÷ target × 100)); none without a target.
std::optional<int> targetProgress(qint64 totalWords, std::optional<qint64> target);

// "25%", or "—" without a target.
QString targetProgressText(std::optional<int> progress);

} // namespace tessaly
