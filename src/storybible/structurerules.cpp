/*
 * Computes ids, checks and texts of the story structure from plain records, without a database or
 * signals. The functions keep no state between calls and rely on the caller for the order of
 * characters and chapters.
 */
#include "storybible/structurerules.h"

#include <algorithm>

namespace tessaly {

// The id is derived, not random: book "b1" and act "x" give "b1-x", so a repeated lookup finds the
// same record.
QString storyActId(const QString &bookId, const QString &act)
{
    return bookId + QLatin1Char('-') + act;
}

bool arcHasContent(const Record &arc)
{
    static constexpr const char *stages[] = {"beginning", "middle", "ending"};
    return std::any_of(std::begin(stages), std::end(stages),
                       [&](const char *stage) { return !textField(arc, stage).trimmed().isEmpty(); });
}

std::vector<TimelineAlert> timelineAlerts(const std::vector<Record> &characters,
                                          const std::vector<ChapterTags> &chapters)
{
    std::vector<TimelineAlert> alerts;
    for (const Record &character : characters) {
        const QString name = textField(character, "name");
        std::vector<const ChapterTags *> tagged;
        for (const ChapterTags &chapter : chapters) {
            // Searching stops at the second match. A character tagged in chapters at Harbor,
            // Harbor and Tower raises no alert, since the third is not looked at; nor is a later
            // chapter tried when one of the two lacks a location.
            if (chapter.characters.contains(name))
                tagged.push_back(&chapter);
            if (tagged.size() == 2)
                break;
        }
        if (tagged.size() < 2)
            continue;
        const QString &first = tagged[0]->firstLocation;
        const QString &second = tagged[1]->firstLocation;
        if (!first.isEmpty() && !second.isEmpty() && first != second)
            alerts.push_back({name, first, second});
    }
    return alerts;
}

QString ruleOutline(const std::vector<Record> &chapters, const std::function<QString(int act)> &actLabel,
                    const QString &structureWord)
{
    QStringList blocks;
    // The act index stops at 3: six chapters get 0, 1, 2, 3, 3, 3. The number in a missing title
    // counts from one, so an untitled fourth chapter with the word "Part" becomes "Part 4". No
    // chapters give an empty string.
    for (size_t t = 0; t < chapters.size(); ++t) {
        const QString title = textField(chapters[t], "title");
        const QString summary = textField(chapters[t], "summary");
        blocks.append(
            QStringLiteral("• %1\n  - %2\n  - %3")
                .arg(actLabel(int(std::min<size_t>(t, 3))),
                     title.isEmpty() ? structureWord + QLatin1Char(' ') + QString::number(t + 1) : title,
                     summary.isEmpty() ? QStringLiteral("...") : summary));
    }
    return blocks.join(QLatin1Char('\n'));
}

} // namespace tessaly
