#include "writing/deskpanels.h"

#include "store/preferences.h"

namespace tessaly {

const char *DeskPanels::fieldOf(Panel panel)
{
    static constexpr std::array<const char *, Count> fields{"characters", "foreshadowing", "notes",
                                                            "reference", "versions"};
    return fields[panel];
}

DeskPanels DeskPanels::read(const Preferences &preferences)
{
    DeskPanels panels;
    const Record stored = preferences.readJson(preferenceKey);
    if (!stored.is_object())
        return panels;
    for (int panel = 0; panel < Count; ++panel) {
        const auto field = stored.find(fieldOf(Panel(panel)));
        if (field != stored.end() && field->is_boolean())
            panels.open[size_t(panel)] = field->get<bool>();
    }
    return panels;
}

void DeskPanels::write(Preferences &preferences) const
{
    Record value = Record::object();
    for (int panel = 0; panel < Count; ++panel)
        value[fieldOf(Panel(panel))] = open[size_t(panel)];
    preferences.writeJson(preferenceKey, value);
}

} // namespace tessaly
