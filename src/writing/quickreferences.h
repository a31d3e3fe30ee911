#pragma once

#include "store/record.h"

#include <QString>
#include <QStringList>

#include <string_view>

#include <vector>

namespace tessaly {

class Database;

// The chapter's characters and the reference notes ranked for the desk's Quick Reference panel.
class QuickReferences final
{
public:
    static constexpr int limit = 6;
    static constexpr int recentChars = 200;

    struct Ranked
    {
        Record note;
        bool matching = false; // a token occurs in its title, tags or content

        bool operator==(const Ranked &) const = default;
    };

    // The book's characters named in the chapter's tags.characters or listing the chapter in
    // chapterIds; when none, every character of the book.
    static std::vector<Record> chapterCharacters(const Database &db, const Record &chapter);
    // Tokens of the last 200 characters of the chapter's plain text, longer than two characters.
    static QStringList recentTokens(const QString &plainText);
    // The same from a chapter's stored HTML, reading only as much of its end as they need.
    static QStringList recentTokensOfHtml(std::string_view html);
    // Score: 4 for a link to the chapter, 3 for a link to one of its characters, 1 per token found.
    static std::vector<Ranked> rank(const std::vector<Record> &candidates, const QString &chapterId,
                                    const std::vector<Record> &characters, const QStringList &tokens);
    static std::vector<Ranked> rankQuickReferences(const Database &db, const Record &chapter,
                                                   const QStringList &tokens);
};

} // namespace tessaly
