// Choosing reference notes for an AI request, over any note text and query (the input up to its
// first zero byte is the query, the rest the notes' text).
// Invariant: every retrieval token is a lower-case run of at least three a-z/0-9 or two
// ideographs, found in the text and listed once; the choice is drawn from the candidates, at most
// three that match or else the five newest.
#include "ai/aireferences.h"
#include "fuzzsupport.h"

#include <QSet>

using namespace tessaly;

namespace {

void checkTokens(const QString &text)
{
    const QString lower = text.toLower();
    QSet<QString> seen;
    for (const QString &token : retrievalTokens(text)) {
        FUZZ_CHECK(!seen.contains(token));
        seen.insert(token);
        FUZZ_CHECK(lower.contains(token));
        const bool ascii = token.front() < QChar(0x80);
        FUZZ_CHECK(token.size() >= (ascii ? 3 : 2));
        for (const QChar c : token) {
            FUZZ_CHECK(ascii ? ((c >= u'a' && c <= u'z') || (c >= u'0' && c <= u'9'))
                             : (c.unicode() >= 0x4e00 && c.unicode() <= 0x9fff));
        }
    }
}

std::vector<Record> notesFrom(const QString &text)
{
    std::vector<Record> notes;
    const QStringList parts = text.split(QLatin1Char('\x1f'));
    for (qsizetype i = 0; i < parts.size() && i < 8; ++i) {
        Record note = Record::object();
        note["id"] = toUtf8(QStringLiteral("note-%1").arg(i));
        note["title"] = toUtf8(parts.at(i).left(40));
        note["content"] = toUtf8(parts.at(i));
        note["tags"] = textList({kAiReferenceTag, parts.at(i).left(8)});
        note["updatedAt"] = toUtf8(QStringLiteral("2026-01-%1T00:00:00Z").arg(10 + i));
        notes.push_back(note);
    }
    return notes;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    fuzz::ensureApplication();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (size > 64 * 1024)
        return 0;
    const QString input = fuzz::textOf(data, size);
    const qsizetype split = input.indexOf(QChar(0));
    const QString query = split < 0 ? input : input.left(split);
    const QString text = split < 0 ? QString() : input.mid(split + 1);
    checkTokens(query);
    checkTokens(text);
    const std::vector<Record> candidates = listAiReferences(notesFrom(text));
    const std::vector<Record> chosen = rankAiReferences(candidates, query);
    FUZZ_CHECK(chosen.size() <= 5);
    QSet<QString> ids;
    for (const Record &note : candidates)
        ids.insert(textField(note, "id"));
    const QStringList tokens = retrievalTokens(query.trimmed());
    const bool matched = !chosen.empty() && countTokensIn(tokens, referenceHaystack(chosen.front())) > 0;
    FUZZ_CHECK(!matched || chosen.size() <= 3);
    for (const Record &note : chosen)
        FUZZ_CHECK(ids.contains(textField(note, "id")));
    return 0;
}
