#pragma once

#include <QString>

namespace tessaly {

class ChoiceTable;
class Preferences;

// The paragraph spacings the settings offer.
const ChoiceTable &manuscriptSpacings();

// How the manuscript is laid out on screen: the space after each paragraph and an optional
// first-line indent of two characters. Display only: the stored text never carries either.
struct ManuscriptDisplay
{
    QString spacing = QStringLiteral("normal"); // "compact", "normal" or "wide"
    bool indent = false;

    static ManuscriptDisplay read(const Preferences &preferences);
    void write(Preferences &preferences) const;

    // Pixels after a paragraph.
    qreal spacingPixels() const;
    bool isDefault() const { return spacing == QLatin1String("normal") && !indent; }
    bool operator==(const ManuscriptDisplay &) const = default;
};

} // namespace tessaly
