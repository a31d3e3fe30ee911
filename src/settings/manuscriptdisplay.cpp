/*
 * Maps the manuscript's layout choices between the preference store, the settings' list of options
 * and the pixels used on screen.
 */
#include "settings/manuscriptdisplay.h"

#include "app/choicetable.h"
#include "store/preferences.h"

#include <QColor>

namespace tessaly {

// Built on the first call and shared afterwards. The first string of each row is the value that
// spacingPixels() compares, so the two must stay in step.
const ChoiceTable &manuscriptSpacings()
{
    static const ChoiceTable table({
        {QStringLiteral("compact"), QStringLiteral("settings.writing.spacingCompact"), QColor()},
        {QStringLiteral("normal"), QStringLiteral("settings.writing.spacingNormal"), QColor()},
        {QStringLiteral("wide"), QStringLiteral("settings.writing.spacingWide"), QColor()},
    });
    return table;
}

ManuscriptDisplay ManuscriptDisplay::read(const Preferences &preferences)
{
    return {preferences.read(PreferenceKeys::manuscriptSpacing),
            preferences.read(PreferenceKeys::manuscriptIndent)};
}

void ManuscriptDisplay::write(Preferences &preferences) const
{
    preferences.write(PreferenceKeys::manuscriptSpacing, spacing);
    preferences.write(PreferenceKeys::manuscriptIndent, indent);
}

qreal ManuscriptDisplay::spacingPixels() const
{
    // Only "compact" and "wide" are tested; "normal" and any unknown stored value give 6.
    if (spacing == QLatin1String("compact"))
        return 2;
    if (spacing == QLatin1String("wide"))
        return 16;
    return 6;
}

} // namespace tessaly
