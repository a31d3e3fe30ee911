/*
 * Converts the panels' open states to and from a map of named flags in the preferences. Reading
 * and writing both walk the enum and take each key from the same table, so the two directions
 * agree.
 */
#include "writing/deskpanels.h"

#include "store/preferences.h"

namespace tessaly {

const char *DeskPanels::fieldOf(Panel panel)
{
    // Indexed by Panel, so the order must follow the enum. The names are also the stored keys:
    // changing one loses that panel's saved state.
    static constexpr std::array<const char *, Count> fields{"characters", "foreshadowing", "notes",
                                                            "reference", "versions"};
    return fields[panel];
}

DeskPanels DeskPanels::read(const Preferences &preferences)
{
    const QHash<QString, bool> stored = preferences.read(PreferenceKeys::writingDeskSections);
    DeskPanels panels;
    for (int panel = 0; panel < Count; ++panel)
        panels.open[size_t(panel)] = stored.value(QString::fromLatin1(fieldOf(Panel(panel))));
    return panels;
}

void DeskPanels::write(Preferences &preferences) const
{
    QHash<QString, bool> flags;
    for (int panel = 0; panel < Count; ++panel)
        flags.insert(QString::fromLatin1(fieldOf(Panel(panel))), open[size_t(panel)]);
    preferences.write(PreferenceKeys::writingDeskSections, flags);
}

} // namespace tessaly
