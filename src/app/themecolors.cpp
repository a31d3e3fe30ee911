/*
 * Holds the light and dark palettes as name-to-hex tables and hands out colours from them. The
 * dark flag picks the table, color() looks a name up in it and parses the hex text, and the
 * accents are kept apart as plain values. Both tables are built once and then shared by every
 * caller.
 */
#include "app/themecolors.h"

namespace tessaly {

// The reference stays valid until the program's statics are destroyed, since both tables are
// function-local statics, built on the first call whichever look is asked for.
const ThemeColors::Table &ThemeColors::table(bool dark)
{
    static const Table light{
        {QStringLiteral("bg"), QStringLiteral("#f7f5f1")},
        {QStringLiteral("surface"), QStringLiteral("#efebe4")},
        {QStringLiteral("card"), QStringLiteral("#ffffff")},
        {QStringLiteral("field"), QStringLiteral("#ffffff")},
        {QStringLiteral("border"), QStringLiteral("#e1dbd1")},
        {QStringLiteral("text"), QStringLiteral("#2a2825")},
        {QStringLiteral("muted"), QStringLiteral("#7a756d")},
        {QStringLiteral("hover"), QStringLiteral("#e6e1d8")},
        {QStringLiteral("toastBg"), QStringLiteral("#ffffff")},
        {QStringLiteral("success"), QStringLiteral("#2f7d4f")},
        {QStringLiteral("danger"), QStringLiteral("#c0392b")},
        {QStringLiteral("warning"), QStringLiteral("#a86a12")},
        {QStringLiteral("disabledText"), QStringLiteral("#b3ada4")},
        {QStringLiteral("disabledBg"), QStringLiteral("#ebe7e0")},
    };
    // Must hold the same names as the light table: a name present in one only would give no colour
    // in the other look.
    static const Table darkPalette{
        {QStringLiteral("bg"), QStringLiteral("#17181c")},
        {QStringLiteral("surface"), QStringLiteral("#1e2025")},
        {QStringLiteral("card"), QStringLiteral("#25272d")},
        {QStringLiteral("field"), QStringLiteral("#1b1d21")},
        {QStringLiteral("border"), QStringLiteral("#33363e")},
        {QStringLiteral("text"), QStringLiteral("#ebe7e1")},
        {QStringLiteral("muted"), QStringLiteral("#9b9ea6")},
        {QStringLiteral("hover"), QStringLiteral("#2a2d33")},
        {QStringLiteral("toastBg"), QStringLiteral("#2b2e35")},
        {QStringLiteral("success"), QStringLiteral("#5cc489")},
        {QStringLiteral("danger"), QStringLiteral("#ef6b5b")},
        {QStringLiteral("warning"), QStringLiteral("#e3a646")},
        {QStringLiteral("disabledText"), QStringLiteral("#5c5f67")},
        {QStringLiteral("disabledBg"), QStringLiteral("#1f2126")},
    };
    return dark ? darkPalette : light;
}

QColor ThemeColors::color(bool dark, const QString &name)
{
    // An unknown name yields an empty string and so an invalid QColor, not an error; names are
    // case-sensitive.
    return QColor(table(dark).value(name));
}

QColor ThemeColors::defaultAccent(bool dark)
{
    // Not in the tables, so color() cannot find an accent by name.
    return dark ? QColor(0xd6, 0x8c, 0x62) : QColor(0xb3, 0x5c, 0x3c);
}

} // namespace tessaly
