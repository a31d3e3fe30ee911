/*
 * Picks the reference notes that accompany an AI request and writes them into its system prompt.
 * Notes pass through a chain: listed by tag and sorted, narrowed to a book's scope, scored against
 * the query, then formatted and wrapped around the prompt. Scoring cuts the query into lower-cased
 * tokens and counts how many occur in a note's lower-cased title, tags and content. The overloads
 * taking a database read the notes and hand them to the overloads that work on vectors, which hold
 * the rules.
 */
#include "ai/aireferences.h"

#include "store/database.h"
#include "store/tablenames.h"

#include <algorithm>

namespace tessaly {

namespace {

constexpr size_t kMatchedLimit = 3;
constexpr size_t kFallbackLimit = 5;

bool isIdeograph(char32_t c)
{
    return c >= 0x4E00 && c <= 0x9FFF;
}

bool isAsciiWordChar(char32_t c)
{
    return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
}

std::vector<Record> firstN(std::vector<Record> records, size_t n)
{
    if (records.size() > n)
        records.resize(n);
    return records;
}

} // namespace

QStringList tagsBesidesReference(const Record &note)
{
    QStringList tags = textListField(note, "tags");
    tags.removeAll(kAiReferenceTag);
    return tags;
}

QString referenceHaystack(const Record &note, ReferenceTag tag)
{
    // The reference tag sits on every listed note, so leaving it in would let a query containing
    // "reference" score on all of them alike.
    const QStringList tags =
        tag == ReferenceTag::Included ? textListField(note, "tags") : tagsBesidesReference(note);
    return (textField(note, "title") + QLatin1Char(' ') + tags.join(QLatin1Char(' ')) + QLatin1Char(' ') +
            textField(note, "content"))
        .toLower();
}

qsizetype countTokensIn(const QStringList &tokens, const QString &haystack)
{
    // Matching is by substring, not by whole word: the token "art" also counts in "party".
    return std::count_if(tokens.begin(), tokens.end(),
                         [&](const QString &token) { return haystack.contains(token); });
}

std::vector<Record> listAiReferences(const Database &db)
{
    return listAiReferences(db.all(Tables::notes));
}

std::vector<Record> listAiReferences(std::vector<Record> notes)
{
    std::vector<Record> references;
    for (Record &note : notes) {
        if (textListField(note, "tags").contains(kAiReferenceTag))
            references.push_back(std::move(note));
    }
    // The timestamps are compared as text, so newest first holds as long as they share one ISO
    // format. The stable sort keeps the incoming order of notes that tie on both pin and time.
    std::stable_sort(references.begin(), references.end(), [](const Record &a, const Record &b) {
        const bool pinnedA = boolField(a, "pinned");
        const bool pinnedB = boolField(b, "pinned");
        if (pinnedA != pinnedB)
            return pinnedA;
        return textField(a, "updatedAt") > textField(b, "updatedAt");
    });
    return references;
}

std::vector<Record> scopeAiReferences(const std::vector<Record> &library,
                                      const std::optional<QString> &bookId)
{
    // A missing id and an empty id both become the empty scope, which lets through just the notes
    // without a bookId. With a scope of "b1", notes of "b1" and notes of no book pass.
    const QString scope = bookId.value_or(QString());
    std::vector<Record> references;
    std::copy_if(library.begin(), library.end(), std::back_inserter(references), [&](const Record &note) {
        const QString noteBook = textField(note, "bookId");
        return noteBook.isEmpty() || (!scope.isEmpty() && noteBook == scope);
    });
    return references;
}

std::vector<Record> scopeAiReferences(const Database &db, const std::optional<QString> &bookId)
{
    return scopeAiReferences(listAiReferences(db), bookId);
}

QStringList retrievalTokens(const QString &text)
{
    QStringList tokens;
    QString run;
    enum class Kind { None, Ascii, Ideograph } kind = Kind::None;
    const auto flush = [&] {
        // Both kinds of character take one UTF-16 unit, so size() is the number of characters
        // here.
        const qsizetype minimum = kind == Kind::Ascii ? 3 : 2;
        if (kind != Kind::None && run.size() >= minimum && !tokens.contains(run))
            tokens.append(run);
        run.clear();
        kind = Kind::None;
    };
    // Any change of kind ends a run: "Dragon龙王 of x1" gives "dragon" and "龙王", while "of" and "x1"
    // are too short and are dropped.
    for (const char32_t c : text.toLower().toUcs4()) {
        const Kind next = isAsciiWordChar(c) ? Kind::Ascii : isIdeograph(c) ? Kind::Ideograph : Kind::None;
        if (next != kind)
            flush();
        kind = next;
        if (next != Kind::None)
            run.append(QString::fromUcs4(&c, 1));
    }
    // A run that reaches the end of the text has no following character to close it.
    flush();
    return tokens;
}

std::vector<Record> rankAiReferences(const std::vector<Record> &candidates, const QString &query)
{
    const QString trimmed = query.trimmed();
    // A blank query has nothing to score, so the candidates' own order decides and pinned notes
    // stay in front.
    if (trimmed.isEmpty())
        return firstN(candidates, kFallbackLimit);
    const QStringList tokens = retrievalTokens(trimmed);
    struct Scored
    {
        int score;
        Record note;
    };
    std::vector<Scored> scored;
    for (const Record &note : candidates) {
        scored.push_back({static_cast<int>(countTokensIn(tokens, referenceHaystack(note))), note});
    }
    // Pins carry no weight here: the score decides, then the newer updatedAt, and input order
    // settles what is left.
    std::stable_sort(scored.begin(), scored.end(), [](const Scored &a, const Scored &b) {
        if (a.score != b.score)
            return a.score > b.score;
        return textField(a.note, "updatedAt") > textField(b.note, "updatedAt");
    });
    // The list is sorted by score, so its first entry tells whether anything matched.
    const bool anyMatch = !scored.empty() && scored.front().score > 0;
    std::vector<Record> chosen;
    // Scores 4, 1, 0, 0 give the first two notes, since a zero ends the loop once something
    // matched. If all scores are zero, the five newest are taken.
    for (Scored &entry : scored) {
        if (chosen.size() == (anyMatch ? kMatchedLimit : kFallbackLimit) || (anyMatch && entry.score == 0))
            break;
        chosen.push_back(std::move(entry.note));
    }
    return chosen;
}

std::vector<Record> rankAiReferences(const Database &db, const QString &query,
                                     const std::optional<QString> &bookId)
{
    return rankAiReferences(scopeAiReferences(db, bookId), query);
}

QString formatReferenceBlock(const std::vector<Record> &references)
{
    QStringList entries;
    for (size_t i = 0; i < references.size(); ++i) {
        const Record &note = references[i];
        const QString title = textField(note, "title").trimmed();
        const QStringList tags = tagsBesidesReference(note);
        // Passing both values to one arg() call fills them in a single pass, so a "%2" inside a
        // title stays as written. An untitled, otherwise untagged second note becomes "【Reference
        // 2】(reference)".
        const QString heading =
            QStringLiteral("【%1】(%2)")
                .arg(title.isEmpty() ? QStringLiteral("Reference %1").arg(i + 1) : title,
                     tags.isEmpty() ? QStringLiteral("reference") : tags.join(QStringLiteral(", ")));
        entries.append(heading + QLatin1Char('\n') + textField(note, "content").trimmed());
    }
    return entries.join(QStringLiteral("\n\n"));
}

QString withReferenceBlock(const QString &systemPrompt, const QString &block)
{
    // An empty list of references formats to an empty block, and the prompt then goes out without
    // the surrounding headings.
    if (block.isEmpty())
        return systemPrompt;
    const QStringList lines{
        systemPrompt,
        QString(),
        QStringLiteral("=== AUTHOR'S REFERENCE MATERIALS ==="),
        QStringLiteral(
            "The author has provided the following world-building and reference notes. Use these as "
            "ground truth when analyzing their writing:"),
        QString(),
        block,
        QString(),
        QString(35, QLatin1Char('=')),
        QString(),
        QStringLiteral("Now analyze the following:"),
    };
    return lines.join(QLatin1Char('\n'));
}

} // namespace tessaly
