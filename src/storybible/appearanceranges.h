#pragma once

#include "storybible/chapterscan.h"

#include <QString>

#include <vector>

namespace tessaly {

// The 1-based chapter-order positions of the scan's detected appearances, ascending.
std::vector<int> appearancePositions(const ChapterScan::Result &scan);

// Ascending positions as ranges a person reads at a glance, in the interface language:
// "Chapters 1, 3–5, 12–40" / "第 1、3–5、12–40 章"; one chapter alone is "Chapter 7". Empty
// without positions.
QString appearanceRangesText(const std::vector<int> &positions);

} // namespace tessaly
