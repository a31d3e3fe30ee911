// The Markdown / plain-text import splitter over any text.
// Invariant: splitting loses no text: the sections hold, in order, every character of every line
// that is not a heading (only white space at the edges of a section may go), and no section is
// empty; a text that does not split stays whole.
#include "fuzzsupport.h"
#include "import/sourcetext.h"

#include <QStringList>

using namespace tessaly;

namespace {

QString withoutSpace(const QString &text)
{
    QString kept;
    for (const QChar c : text) {
        if (!c.isSpace())
            kept += c;
    }
    return kept;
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
    ImportSource source;
    source.sourceName = QStringLiteral("source.md");
    source.content = fuzz::textOf(data, size);
    const QList<ImportSection> sections = splitSourceSections(source);
    FUZZ_CHECK(!sections.isEmpty());
    if (sections.size() == 1) {
        FUZZ_CHECK(sections.front().content == source.content.trimmed());
        return 0;
    }
    QString body;
    for (const QString &line : source.content.split(QLatin1Char('\n'))) {
        if (!sectionHeading(line))
            body += line;
    }
    QString split;
    for (const ImportSection &section : sections) {
        FUZZ_CHECK(!section.content.trimmed().isEmpty());
        FUZZ_CHECK(!section.title.isNull());
        split += section.content;
    }
    FUZZ_CHECK(withoutSpace(split) == withoutSpace(body));
    return 0;
}
