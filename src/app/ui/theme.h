#pragma once

#include <QColor>
#include <QFont>
#include <QIcon>
#include <QMargins>
#include <QPalette>
#include <QString>

namespace tessaly {

// The light and dark looks of the frame: the style sheet (resources/themes/frame.qss filled with
// a palette and the accent), the icons drawn in the text colour, and the fonts.
class Theme final
{
public:
    // The book's themeColor when it is a valid colour, else the theme's own accent.
    static QColor accent(bool dark, const QString &bookColor);
    static QString styleSheet(bool dark, const QString &bookColor);
    // The application palette of the theme, so widgets the style sheet does not name (lists,
    // combo boxes, panels of views) follow it too.
    static QPalette applicationPalette(bool dark, const QString &bookColor);
    static QColor textColor(bool dark);
    static QColor mutedColor(bool dark);

    // An icon of resources/icons drawn in the given colour; size in device-independent pixels.
    static QIcon icon(const QString &name, const QColor &color, int size = 18);

    // Interface text: the Noto Sans CJK faces, Traditional first.
    static QFont interfaceFont(int pixelSize = 13);
    // The font with the interface faces and then the colour emoji face, for texts that carry emoji.
    static QFont withEmoji(const QFont &font);
    // Multiplies the font's size, whether it is set in pixels (as the style sheet does) or points.
    static void scale(QFont &font, qreal factor);
    // Manuscript text: the Noto Serif CJK faces, Traditional first.
    static QFont manuscriptFont(int pixelSize = 16);

    // The space around a view's page and between its header and its content, in pixels.
    static QMargins pageMargins() { return {24, 20, 24, 12}; }
    static int pageSpacing() { return 14; }
};

} // namespace tessaly
