/*
 * Cuts imported text into titled sections and derives short texts from it. sectionHeading decides
 * what counts as a heading; guessSourceTitle uses it to find a title and splitSourceSections uses
 * it to find the cuts. All functions work on their arguments alone and keep no state.
 */
#include "import/sourcetext.h"

#include <QStringList>

namespace tessaly {

std::optional<QString> sectionHeading(QStringView line)
{
    const QStringView trimmed = line.trimmed();
    qsizetype marks = 0;
    while (marks < trimmed.size() && trimmed.at(marks) == QLatin1Char('#'))
        ++marks;
    // The size test comes before at(marks), so a line of bare marks such as "##" is refused
    // without reading past its end. A returned heading is therefore never empty.
    if (marks < 1 || marks > 3 || marks == trimmed.size() || !trimmed.at(marks).isSpace())
        return std::nullopt;
    return trimmed.mid(marks).trimmed().toString();
}

QString guessSourceTitle(const QString &text)
{
    const QStringList lines = text.split(QLatin1Char('\n'));
    for (const QString &line : lines) {
        if (const std::optional<QString> heading = sectionHeading(line))
            return *heading;
    }
    for (const QString &line : lines) {
        const QString trimmed = line.trimmed();
        if (!trimmed.isEmpty())
            return trimmed;
    }
    return {};
}

QList<ImportSection> splitSourceSections(const ImportSource &source)
{
    QString title = source.title;
    if (title.isEmpty())
        title = guessSourceTitle(source.content);
    // This title labels the text that stands before the first heading.
    if (title.isEmpty())
        title = source.sourceName;
    QList<ImportSection> sections;
    QStringList buffer;
    const auto flush = [&] {
        const QString content = buffer.join(QLatin1Char('\n')).trimmed();
        if (!content.isEmpty())
            sections.append({title, content});
        buffer.clear();
    };
    for (const QString &line : source.content.split(QLatin1Char('\n'))) {
        if (const std::optional<QString> heading = sectionHeading(line)) {
            // Flush before changing the title: the buffered lines belong to the previous heading.
            // A heading with no text under it adds no section.
            flush();
            title = *heading;
        } else {
            buffer.append(line);
        }
    }
    flush();
    if (sections.size() >= 2)
        return sections;
    // "# A\n# B\nx" collects only {B, "x"}, so the result is titled B but holds all three lines,
    // headings included.
    return {{title, source.content.trimmed()}};
}

QString shortSummary(const QString &text, qsizetype limit)
{
    const QString simple = text.simplified();
    if (simple.size() <= limit)
        return simple;
    return simple.left(limit) + QStringLiteral("…");
}

QString truncateForDraft(const QString &text, qsizetype limit)
{
    if (text.size() <= limit)
        return text;
    // The marker comes on top of limit, so the result is longer than limit characters.
    return text.left(limit) + QStringLiteral("\n\n[content truncated for local draft persistence]");
}

} // namespace tessaly
