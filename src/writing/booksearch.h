#pragma once

#include "writing/textmatcher.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

namespace tessaly {

class Database;

// The book-wide search: every chapter of a book, in chapter order, matched as plain text. The
// desk's search and the command line's share it.
class BookSearch final
{
public:
    static constexpr qsizetype contextCharacters = 24; // on each side of a match

    struct Hit
    {
        QString context;      // the match with the text around it, on one line
        qsizetype offset = 0; // where the match starts in the context
        qsizetype length = 0;
    };
    struct ChapterHits
    {
        QString chapterId;
        QString title;
        std::vector<Hit> hits;
    };

    // Calls found for every chapter with a match, in chapter order, as it is found; found
    // returns false to stop. Returns false when the search was stopped.
    static bool run(const Database &db, const QString &bookId, const TextMatcher &matcher,
                    const std::function<bool(ChapterHits)> &found);
    static std::vector<ChapterHits> all(const Database &db, const QString &bookId,
                                        const TextMatcher &matcher);
    // The hits of one chapter's plain text.
    static std::vector<Hit> hitsIn(const QString &plainText, const TextMatcher &matcher);
    // The results as the command line prints them: a list of chapterId, title, count, contexts.
    static QByteArray toJson(const std::vector<ChapterHits> &chapters);
};

} // namespace tessaly
