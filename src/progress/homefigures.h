#pragma once

#include "share/progresssharecard.h"

#include <QDateTime>
#include <QString>

#include <optional>
#include <vector>

namespace tessaly {

class Database;

// The chapter home points to: the current book's first chapter, in chapter order, not yet done.
struct HomeNextChapter
{
    QString id;
    QString title;
    qint64 sortOrder = 0;
    QString summary;

    bool operator==(const HomeNextChapter &) const = default;
};

// A book of "My projects": its words and their share of its goal, 0…100.
struct HomeBookSummary
{
    QString bookId;
    QString title;
    QString themeColor;
    qint64 words = 0;
    double progress = 0;

    bool operator==(const HomeBookSummary &) const = default;
};

struct HomeDeadline
{
    QString bookId;
    QString title;
    QString themeColor;
    QString deadline; // day key

    bool operator==(const HomeDeadline &) const = default;
};

// Everything home shows from the workspace, read through columns and day sums only, so that a
// save of one chapter never re-reads the chapters of every book.
struct HomeFigures
{
    // "My projects" and "Upcoming deadlines" list this many books.
    static constexpr int listedBooks = 4;

    qint64 bookCount = 0;
    std::optional<QString> currentTitle; // none without a current book
    ProgressCardFigures card;            // today's words, the week's words and the goal
    int streak = 0;
    std::optional<HomeNextChapter> next;
    qint64 chapterCount = 0; // of the current book
    std::vector<HomeBookSummary> projects;
    std::vector<HomeDeadline> deadlines;

    int writingMinutes() const { return writingMinutesOf(card.todayWords); }
    // Minutes at 18 words a minute, rounded.
    static int writingMinutesOf(qint64 words);

    static HomeFigures read(const Database &db, const std::optional<QString> &bookId,
                            const QDateTime &weekStart);
};

} // namespace tessaly
