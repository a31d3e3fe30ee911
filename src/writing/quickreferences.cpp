/*
 * Ranks a book's notes by how closely they relate to a chapter and to the text being written. The
 * caller first gets tokens from the end of the text, plain or HTML, and passes them to the
 * ranking, which adds points for links to the chapter, links to its characters and tokens found.
 */
#include "writing/quickreferences.h"

#include "ai/aireferences.h"
#include "store/database.h"
#include "store/tablenames.h"
#include "writing/wordcount.h"

#include <QSet>

#include <algorithm>

namespace tessaly {

namespace {

bool anyIn(const QStringList &tokens, const QString &haystack)
{
    return std::any_of(tokens.begin(), tokens.end(),
                       [&](const QString &token) { return haystack.contains(token); });
}

} // namespace

std::vector<Record> QuickReferences::chapterCharacters(const Database &db, const Record &chapter)
{
    const QString chapterId = textField(chapter, "id");
    QSet<QString> tagged;
    if (chapter.contains("tags") && chapter["tags"].is_object())
        for (const QString &name : textListField(chapter["tags"], "characters"))
            tagged.insert(name);
    std::vector<Record> all =
        db.where(Tables::characters, QStringLiteral("bookId"), toUtf8(textField(chapter, "bookId")));
    std::vector<Record> matched;
    // A character belongs to the chapter if its name is tagged there or its own record lists the
    // chapter; either is enough.
    for (const Record &character : all) {
        if (tagged.contains(textField(character, "name")) ||
            textListField(character, "chapterIds").contains(chapterId))
            matched.push_back(character);
    }
    // With no match, all characters of the book are returned, so a note linked to any of them
    // earns the character points.
    return matched.empty() ? all : matched;
}

QStringList QuickReferences::recentTokens(const QString &plainText)
{
    QStringList tokens = retrievalTokens(plainText.right(recentChars));
    // Tokens of one or two characters are dropped.
    tokens.removeIf([](const QString &token) { return token.size() <= 2; });
    return tokens;
}

// Plain text decodes tag by tag, so from any tag on the HTML gives the end of the chapter's plain
// text exactly; the part read grows until it holds enough characters.
QStringList QuickReferences::recentTokensOfHtml(std::string_view html)
{
    // The window counts bytes from the end and grows fourfold per round; once it covers the whole
    // HTML everything is decoded, which ends the loop even for short or empty input.
    for (size_t window = size_t(recentChars) * 8;; window *= 4) {
        if (window >= html.size())
            return recentTokens(chapterPlainText(fromUtf8(html)));
        // The cut falls on a tag's first byte, an ASCII character, so it cannot split a UTF-8
        // sequence. Without one in the window, a larger window is tried.
        const size_t tag = html.find('<', html.size() - window);
        if (tag == std::string_view::npos)
            continue;
        const QString text = chapterPlainText(fromUtf8(html.substr(tag)));
        if (text.size() >= recentChars)
            return recentTokens(text);
    }
}

std::vector<QuickReferences::Ranked> QuickReferences::rank(const std::vector<Record> &candidates,
                                                           const QString &chapterId,
                                                           const std::vector<Record> &characters,
                                                           const QStringList &tokens)
{
    QSet<QString> characterIds;
    for (const Record &character : characters)
        characterIds.insert(textField(character, "id"));
    struct Scored
    {
        qsizetype score;
        const Record *note;
    };
    std::vector<Scored> scored;
    scored.reserve(candidates.size());
    for (const Record &note : candidates) {
        // A note linked to the chapter and to two of its characters, with a token count of 2,
        // scores 4 + 3 + 2 = 9: the character points are given once.
        qsizetype score = textListField(note, "linkedChapterIds").contains(chapterId) ? 4 : 0;
        const QStringList linked = textListField(note, "linkedCharacterIds");
        if (std::any_of(linked.begin(), linked.end(),
                        [&](const QString &id) { return characterIds.contains(id); }))
            score += 3;
        score += countTokensIn(tokens, referenceHaystack(note));
        scored.push_back({score, &note});
    }
    // Equal scores put the later updatedAt text first; if that is equal too, the candidates' order
    // stays.
    std::stable_sort(scored.begin(), scored.end(), [](const Scored &a, const Scored &b) {
        if (a.score != b.score)
            return a.score > b.score;
        return textField(*a.note, "updatedAt") > textField(*b.note, "updatedAt");
    });
    std::vector<Ranked> ranked;
    for (const Scored &entry : scored) {
        if (ranked.size() == limit)
            break;
        // The note is copied, since the scored entries only point into the candidates. The flag
        // tells whether at least one token occurs in the note's text, this time taken with
        // ReferenceTag::Included.
        ranked.push_back(
            {*entry.note,
             !tokens.isEmpty() && anyIn(tokens, referenceHaystack(*entry.note, ReferenceTag::Included))});
    }
    return ranked;
}

std::vector<QuickReferences::Ranked>
QuickReferences::rankQuickReferences(const Database &db, const Record &chapter, const QStringList &tokens)
{
    return rank(scopeAiReferences(db, textField(chapter, "bookId")), textField(chapter, "id"),
                chapterCharacters(db, chapter), tokens);
}

} // namespace tessaly
