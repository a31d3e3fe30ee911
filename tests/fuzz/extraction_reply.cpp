// The AI's reply to the import's source analysis (the extraction of characters, places,
// chapters and items), read as the analysis reads it: parsed, its lists checked, then turned into
// suggestions for the first source.
// Invariant: every suggestion is of a known target and belongs to the source;
// a linked character or chapter is one of the book's.
#include "fuzzsupport.h"
#include "import/importextraction.h"
#include "import/suggestionpreparation.h"

#include <QSet>

using namespace tessaly;

namespace {

ImportPreparation preparation()
{
    ImportPreparation input;
    input.book.id = QStringLiteral("book-1");
    input.book.title = QStringLiteral("山海");
    Record chapter = Record::object();
    chapter["id"] = "chapter-1";
    chapter["title"] = "第一章 出山";
    input.book.chapters.push_back(chapter);
    Record character = Record::object();
    character["id"] = "character-1";
    character["name"] = "林远";
    input.book.characters.push_back(character);
    input.queue.append({QStringLiteral("source-1"), QStringLiteral("one.md"), QStringLiteral("一"),
                        QStringLiteral("# 第一章\n林远在山中。\n# 人物\n掌门来到青云城。")});
    return input;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    fuzz::ensureApplication();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (size > 256 * 1024)
        return 0;
    static const ImportPreparation input = preparation();
    static const QSet<QString> targets{QStringLiteral("chapter"), QStringLiteral("character"),
                                       QStringLiteral("world"), QStringLiteral("item"),
                                       QStringLiteral("note")};
    const Record extraction = parseRecord(toUtf8(fuzz::textOf(data, size)));
    if (extraction.is_discarded() || !extractionListsReadable(extraction))
        return 0;
    const ImportSource &source = input.queue.front();
    for (const ImportSuggestion &suggestion : suggestionsFromExtraction(source, extraction, input.book)) {
        FUZZ_CHECK(targets.contains(suggestion.target));
        FUZZ_CHECK(suggestion.sourceId == source.id);
        for (const QString &id : suggestion.linkedCharacterIds)
            FUZZ_CHECK(id == QLatin1String("character-1"));
        for (const QString &id : suggestion.linkedChapterIds)
            FUZZ_CHECK(id == QLatin1String("chapter-1"));
    }
    return 0;
}
