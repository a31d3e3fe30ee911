#pragma once

class QWidget;

namespace tessaly {

// The look a widget takes from the frame's style sheet, which selects [styleRole="..."]. A role
// is a style class: object names stay free to name single widgets, so a widget named like a
// role never takes its look by accident.
class StyleRole
{
public:
    static constexpr const char *property = "styleRole";

    // Sets the role, an empty one clears it. A widget that already has its look is polished again.
    static void set(QWidget *widget, const char *role);
};

} // namespace tessaly
