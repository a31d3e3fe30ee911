#pragma once

#include "share/sharecard.h"

#include <QDateTime>
#include <QSize>
#include <QString>

#include <optional>

class QPainter;

namespace tessaly {

class Database;

// The figures of the writing progress card. Today's words: the current book's chapters changed
// on today's local calendar date. Goal: the book's project target, else 2000, at least 500. Week
// words: every book's chapters changed since weekStart.
struct ProgressCardFigures
{
    qint64 todayWords = 0;
    qint64 weekWords = 0;
    qint64 goal = 2000;

    // Today's words as a share of the goal, 0…100.
    double goalProgress() const;

    // The goal of a project target (0 or less: none).
    static qint64 goalOf(qint64 target);
    static qint64 goalOf(const Database &db, const std::optional<QString> &bookId);

    static ProgressCardFigures compute(const Database &db, const std::optional<QString> &bookId,
                                       const QDateTime &weekStart);
};

namespace ProgressShareCard {

inline constexpr QSize size{1080, 520};

// The card's content in the interface language: today's words, the week's words, a bar of the
// goal progress, the motto and the product name.
void paint(QPainter &painter, const QSize &size, const ShareCardColors &colors,
           const ProgressCardFigures &figures);

} // namespace ProgressShareCard

} // namespace tessaly
