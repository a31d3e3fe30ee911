/*
 * Turns a chapter scan into one-based chapter positions, and those into a short translated text of
 * ranges.
 */
#include "storybible/appearanceranges.h"

#include "app/i18n.h"
#include "storybible/chapterappearances.h"

#include <QStringList>

namespace tessaly {

std::vector<int> appearancePositions(const ChapterScan::Result &scan)
{
    // Both lists are in chapter order, so one walk pairs them.
    std::vector<int> positions;
    positions.reserve(std::size_t(scan.appearances.size()));
    auto next = scan.appearances.cbegin();
    for (std::size_t i = 0; i < scan.chapters.size() && next != scan.appearances.cend(); ++i) {
        // Chapters a, b, c, d with appearances b, d give 2 and 4. An appearance whose id is not
        // among the chapters would hold the walk there and leave out those after it.
        if (scan.chapters[i].id == *next) {
            positions.push_back(int(i) + 1);
            ++next;
        }
    }
    return positions;
}

QString appearanceRangesText(const std::vector<int> &positions)
{
    if (positions.empty())
        return {};
    if (positions.size() == 1)
        return chapterNumberText(positions.front());
    QStringList ranges;
    for (std::size_t first = 0; first < positions.size();) {
        // Expects ascending positions without duplicates. From 1, 2, 3, 5 the first run ends at 3
        // and gives "1–3"; the next starts at 5 and gives "5".
        std::size_t last = first;
        while (last + 1 < positions.size() && positions[last + 1] == positions[last] + 1)
            ++last;
        ranges.append(first == last ? QString::number(positions[first])
                                    : QStringLiteral("%1–%2").arg(positions[first]).arg(positions[last]));
        first = last + 1;
    }
    return translate(QStringLiteral("characters.appearanceRanges"),
                     {{QStringLiteral("ranges"),
                       ranges.join(translate(QStringLiteral("characters.appearanceSeparator")))}});
}

} // namespace tessaly
