/*
 * Walks a book's chapters with one ordered query, turns the stored content into plain text and
 * cuts out each match with some text around it. run() hands chapters to a callback as they are
 * read, all() collects the same walk into a list, and toJson() formats such a list.
 */
#include "writing/booksearch.h"

#include "store/database.h"
#include "store/readquery.h"
#include "store/record.h"
#include "writing/wordcount.h"

namespace tessaly {

namespace {

bool isBreak(QChar c)
{
    return c == QLatin1Char('\n') || c == QLatin1Char('\t') || c == QChar::ParagraphSeparator;
}

// Line and paragraph breaks, however many, become one space.
QString oneLine(QStringView text)
{
    QString line;
    line.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        // A break adds a space only when the character before it is not a break, so "a\n\n\tb"
        // becomes "a b". Ordinary spaces are copied as they are.
        if (!isBreak(text[i]))
            line.append(text[i]);
        else if (i == 0 || !isBreak(text[i - 1]))
            line.append(QLatin1Char(' '));
    }
    return line;
}

} // namespace

std::vector<BookSearch::Hit> BookSearch::hitsIn(const QString &plainText, const TextMatcher &matcher)
{
    std::vector<Hit> hits;
    for (const TextMatcher::Match &match : matcher.matches(plainText)) {
        // The context is cut off at the ends of the text: a match at position 10 starts its
        // context at 0, not at -14.
        const qsizetype start = std::max<qsizetype>(0, match.position - contextCharacters);
        const qsizetype end = std::min(plainText.size(), match.position + match.length + contextCharacters);
        // The parts are flattened separately because flattening can shorten them. The offset and
        // length in the hit are measured on the flattened parts, so they fit the context string
        // rather than the chapter text.
        const QString before = oneLine(plainText.mid(start, match.position - start));
        const QString found = oneLine(plainText.mid(match.position, match.length));
        hits.push_back(
            {before + found +
                 oneLine(plainText.mid(match.position + match.length, end - match.position - match.length)),
             before.size(), found.size()});
    }
    return hits;
}

bool BookSearch::run(const Database &db, const QString &bookId, const TextMatcher &matcher,
                     const std::function<bool(ChapterHits)> &found)
{
    // An empty matcher counts as a completed search, not a stopped one, and reads nothing.
    if (matcher.isEmpty())
        return true;
    ReadQuery rows(db,
                   "SELECT key, title, json_extract(doc, '$.content') FROM chapters WHERE bookId = ? "
                   "ORDER BY sortOrder, createdAt, key",
                   {bookId});
    while (rows.next()) {
        std::vector<Hit> hits = hitsIn(chapterPlainText(rows.text(2)), matcher);
        // found is not called for a chapter without hits, so a caller can stop the walk only at a
        // chapter that has some.
        if (!hits.empty() && !found({rows.text(0), rows.text(1), std::move(hits)}))
            return false;
    }
    return true;
}

std::vector<BookSearch::ChapterHits> BookSearch::all(const Database &db, const QString &bookId,
                                                     const TextMatcher &matcher)
{
    std::vector<ChapterHits> chapters;
    run(db, bookId, matcher, [&chapters](ChapterHits hits) {
        chapters.push_back(std::move(hits));
        return true;
    });
    return chapters;
}

QByteArray BookSearch::toJson(const std::vector<ChapterHits> &chapters)
{
    Record list = Record::array();
    for (const ChapterHits &chapter : chapters) {
        Record contexts = Record::array();
        for (const Hit &hit : chapter.hits)
            contexts.push_back(toUtf8(hit.context));
        list.push_back({{"chapterId", toUtf8(chapter.chapterId)},
                        {"title", toUtf8(chapter.title)},
                        {"count", chapter.hits.size()},
                        {"contexts", std::move(contexts)}});
    }
    return QByteArray::fromStdString(list.dump(2)) + '\n';
}

} // namespace tessaly
