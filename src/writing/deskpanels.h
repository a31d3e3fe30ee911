#pragma once

#include <QString>

#include <array>

namespace tessaly {

class Preferences;

// The open states of the desk's five side panels, stored as one JSON object.
struct DeskPanels
{
    enum Panel { Characters, Foreshadowing, Notes, Reference, Versions, Count };

    std::array<bool, Count> open{true, false, false, false, false};

    // A missing or malformed value gives the defaults, field by field.
    static DeskPanels read(const Preferences &preferences);
    void write(Preferences &preferences) const;
    static const char *fieldOf(Panel panel);
};

} // namespace tessaly
