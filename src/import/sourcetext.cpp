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

// The lines between two headings are one slice of the text, so a section is cut out of it once
// instead of being rejoined line by line.
QList<ImportSection> splitSourceSections(const ImportSource &source)
{
    QString title = source.title;
    if (title.isEmpty())
        title = guessSourceTitle(source.content);
    if (title.isEmpty())
        title = source.sourceName;
    const QString &text = source.content;
    QList<ImportSection> sections;
    qsizetype sliceStart = -1; // the first line since the last heading, if any
    qsizetype sliceEnd = 0;
    const auto flush = [&] {
        if (sliceStart >= 0) {
            const QStringView content = QStringView(text).sliced(sliceStart, sliceEnd - sliceStart).trimmed();
            if (!content.isEmpty())
                sections.append({title, content.toString()});
        }
        sliceStart = -1;
    };
    for (qsizetype start = 0; start <= text.size();) {
        qsizetype end = text.indexOf(QLatin1Char('\n'), start);
        if (end < 0)
            end = text.size();
        if (const std::optional<QString> heading =
                sectionHeading(QStringView(text).sliced(start, end - start))) {
            flush();
            title = *heading;
        } else {
            if (sliceStart < 0)
                sliceStart = start;
            sliceEnd = end;
        }
        start = end + 1;
    }
    flush();
    if (sections.size() >= 2)
        return sections;
    return {{title, text.trimmed()}};
}

// Only as much of the text is simplified as the summary shows: a long section's summary costs no
// more than a short one's.
QString shortSummary(const QString &text, qsizetype limit)
{
    qsizetype shown = 0;
    qsizetype end = 0;
    bool inWord = false;
    for (; end < text.size() && shown <= limit; ++end) {
        const bool space = text.at(end).isSpace();
        if (!space && !inWord && shown > 0)
            ++shown; // the single space between words
        if (!space)
            ++shown;
        inWord = !space;
    }
    const QString simple = QStringView(text).first(end).toString().simplified();
    return simple.size() <= limit ? simple : simple.left(limit) + QStringLiteral("…");
}

QString truncateForDraft(const QString &text, qsizetype limit)
{
    if (text.size() <= limit)
        return text;
    // The marker comes on top of limit, so the result is longer than limit characters.
    return text.left(limit) + QStringLiteral("\n\n[content truncated for local draft persistence]");
}

} // namespace tessaly
