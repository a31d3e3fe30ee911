#pragma once

#include <QString>
#include <QStringView>

#include <functional>
#include <vector>

namespace tessaly {

class DetectionProgress;

// Strings of two to five ideographs (U+4E00 to U+9FFF) that occur at least three times in a text,
// occurrences overlapping. A string can recur only where both strings one shorter inside it do,
// so each length counts just the places the shorter one left, keyed by the number of the shorter
// string and the last ideograph: a whole book is counted in a fraction of the time and memory of
// counting every string at every place, with the same counts.
class RecurringIdeographs final
{
public:
    using Found = std::function<void(QStringView piece, quint32 count)>;

    // Four stages of progress.
    static constexpr int kStages = 4;

    // Gives each recurring string of text to found once, shorter strings first. False when the
    // progress was told to stop (found may have had some strings by then).
    static bool find(const QString &text, DetectionProgress &progress, const Found &found);
};

} // namespace tessaly
