#pragma once

#include <QColor>
#include <QHash>
#include <QString>

namespace tessaly {

// The named colours of the light and dark looks ("bg", "surface", "card", "field", "border",
// "text", "muted", "hover", "toastBg", "success", "danger", "warning", "disabledText", "disabledBg") and
// their default accents, for the frame's style and for pictures drawn in the same colours.
class ThemeColors final
{
public:
    using Table = QHash<QString, QString>;

    static const Table &table(bool dark);
    static QColor color(bool dark, const QString &name);
    static QColor defaultAccent(bool dark);
};

} // namespace tessaly
