/*
 * Recognises chapter headings one line at a time and cuts a manuscript at them. The splitter
 * gathers lines in a buffer and, at each heading and once more at the end, hands them to
 * addSection under the title that was current while they were gathered.
 */
#include "import/chaptersplit.h"

#include <QRegularExpression>

namespace tessaly {

namespace {

// A prose line that opens with 第三章 but runs on for more than 40 characters is no heading, and
// neither is "Chapter 12b", as the number must end at a word boundary.
const QRegularExpression &headingPattern()
{
    // A heading is short: a numbered chapter marker and at most a title after it.
    static const QRegularExpression pattern(
        QStringLiteral("^\\s*(?:第[0-9０-９零〇一二三四五六七八九十百千萬万两兩]+[章回節节]"
                       "|chapter\\s+[0-9]+\\b)[^\\n]{0,40}$"),
        QRegularExpression::CaseInsensitiveOption);
    return pattern;
}

void addSection(QList<ImportSection> &sections, const QString &title, const QStringList &lines)
{
    const QString content = lines.join(QLatin1Char('\n')).trimmed();
    // A heading with nothing beneath it still gives a section, with empty content.
    if (!content.isEmpty() || !title.isEmpty())
        sections.append({title, content});
}

} // namespace

bool isChapterHeading(QStringView line)
{
    return headingPattern().match(line).hasMatch();
}

qsizetype chapterHeadingCount(const QString &text)
{
    qsizetype count = 0;
    for (QStringView line : QStringView(text).split(QLatin1Char('\n'))) {
        if (isChapterHeading(line))
            ++count;
    }
    return count;
}

QList<ImportSection> splitAtChapterHeadings(const ImportSource &source)
{
    QList<ImportSection> sections;
    QString title = source.title;
    QStringList buffer;
    bool seenHeading = false;
    for (QStringView line : QStringView(source.content).split(QLatin1Char('\n'))) {
        if (!isChapterHeading(line)) {
            buffer.append(line.toString());
            continue;
        }
        // Blank lines before the first heading make no section; after a heading the flush is
        // unconditional, so two headings in a row both survive.
        if (seenHeading || !QStringList(buffer).join(QString()).trimmed().isEmpty())
            addSection(sections, title, buffer);
        seenHeading = true;
        title = line.trimmed().toString();
        buffer.clear();
    }
    if (!seenHeading)
        return {{source.title, source.content.trimmed()}};
    addSection(sections, title, buffer);
    return sections;
}

} // namespace tessaly
