/*
 * Turns a dark flag and a book colour into the palette, style sheet, icons and fonts of the
 * interface. Nothing is kept between calls, so a caller that changes the theme or the book has to
 * ask again for what it uses. The palette and the style sheet both take their accent from accent()
 * and the text on it from textOn(), which keeps the two in step. The style sheet is a template
 * whose @name@ marks are filled from the colour table plus a few colours derived from it.
 */
#include "app/ui/theme.h"

#include "app/themecolors.h"

#include <QFile>
#include <QPainter>
#include <QPixmap>
#include <QSvgRenderer>

namespace tessaly {

namespace {

// Takes alpha as a fraction from 0 to 1 and writes it on the 0 to 255 scale: 0.22 gives 56.1, so
// 56.
QString rgba(const QColor &color, double alpha)
{
    return QStringLiteral("rgba(%1, %2, %3, %4)")
        .arg(color.red())
        .arg(color.green())
        .arg(color.blue())
        .arg(qRound(alpha * 255));
}

// Light text on dark accents, dark text on light ones.
QColor textOn(const QColor &background)
{
    // The weights add up to 1, so the result stays between 0 and 1. Pure green gives 0.587 and
    // gets white text, yellow gives 0.886 and gets dark text.
    const double luminance =
        0.299 * background.redF() + 0.587 * background.greenF() + 0.114 * background.blueF();
    return luminance > 0.62 ? QColor(0x1c, 0x1b, 0x19) : QColor(Qt::white);
}

QStringList interfaceFamilies()
{
    return {QStringLiteral("Noto Sans CJK TC"), QStringLiteral("Noto Sans CJK SC")};
}

} // namespace

QColor Theme::accent(bool dark, const QString &bookColor)
{
    // Text that names no colour makes an invalid QColor, which selects the default accent.
    const QColor book(bookColor);
    if (book.isValid())
        return book;
    return ThemeColors::defaultAccent(dark);
}

QPalette Theme::applicationPalette(bool dark, const QString &bookColor)
{
    const ThemeColors::Table &colors = ThemeColors::table(dark);
    const auto color = [&](const char *name) { return QColor(colors.value(QString::fromLatin1(name))); };
    const QColor accentColor = accent(dark, bookColor);
    QPalette result;
    result.setColor(QPalette::Window, color("bg"));
    result.setColor(QPalette::WindowText, color("text"));
    result.setColor(QPalette::Base, color("field"));
    result.setColor(QPalette::AlternateBase, color("surface"));
    result.setColor(QPalette::Text, color("text"));
    result.setColor(QPalette::Button, color("card"));
    result.setColor(QPalette::ButtonText, color("text"));
    result.setColor(QPalette::ToolTipBase, color("card"));
    result.setColor(QPalette::ToolTipText, color("text"));
    result.setColor(QPalette::PlaceholderText, color("muted"));
    result.setColor(QPalette::Mid, color("border"));
    result.setColor(QPalette::Highlight, accentColor);
    result.setColor(QPalette::HighlightedText, textOn(accentColor));
    result.setColor(QPalette::Link, accentColor);
    // setColor without a group writes all groups, so these three must come after the general text
    // colours or they would be overwritten.
    result.setColor(QPalette::Disabled, QPalette::Text, color("muted"));
    result.setColor(QPalette::Disabled, QPalette::WindowText, color("muted"));
    result.setColor(QPalette::Disabled, QPalette::ButtonText, color("muted"));
    return result;
}

QString Theme::styleSheet(bool dark, const QString &bookColor)
{
    QFile file(QStringLiteral(":/themes/frame.qss"));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QString sheet = QString::fromUtf8(file.readAll());
    const QColor accentColor = accent(dark, bookColor);
    // The strong accent keeps text readable on the page background.
    const QColor strong = dark ? accentColor.lighter(125) : accentColor.darker(115);
    // A copy, so the entries added below stay out of the table itself.
    ThemeColors::Table values = ThemeColors::table(dark);
    values.insert(QStringLiteral("accent"), accentColor.name());
    values.insert(QStringLiteral("accentStrong"), strong.name());
    values.insert(QStringLiteral("accentText"), textOn(accentColor).name());
    values.insert(QStringLiteral("accentSoft"), rgba(accentColor, dark ? 0.22 : 0.14));
    values.insert(QStringLiteral("dangerSoft"), rgba(QColor(values.value(QStringLiteral("danger"))), 0.16));
    values.insert(QStringLiteral("warningSoft"), rgba(QColor(values.value(QStringLiteral("warning"))), 0.18));
    values.insert(QStringLiteral("successSoft"), rgba(QColor(values.value(QStringLiteral("success"))), 0.16));
    // The closing @ keeps "accent" from matching the start of "@accentSoft@", whatever order the
    // names come in. A mark without an entry stays in the sheet as it is.
    for (auto it = values.cbegin(); it != values.cend(); ++it)
        sheet.replace(QLatin1Char('@') + it.key() + QLatin1Char('@'), it.value());
    return sheet;
}

QColor Theme::textColor(bool dark)
{
    return ThemeColors::color(dark, QStringLiteral("text"));
}

QColor Theme::mutedColor(bool dark)
{
    return ThemeColors::color(dark, QStringLiteral("muted"));
}

QIcon Theme::icon(const QString &name, const QColor &color, int size)
{
    QFile file(QStringLiteral(":/icons/%1.svg").arg(name));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QByteArray svg = file.readAll();
    // name() has the form #rrggbb, so any transparency of the colour is dropped here.
    svg.replace("currentColor", color.name().toLatin1());
    QSvgRenderer renderer(svg);
    QIcon icon;
    // Size 18 gives pixmaps of 18 and 36 pixels, the second for screens with a scale of 2.
    for (const qreal scale : {1.0, 2.0}) {
        QPixmap pixmap(QSize(size, size) * scale);
        // A new pixmap has undefined content, which would show through wherever the drawing leaves
        // gaps.
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        renderer.render(&painter);
        painter.end();
        // Set only after painting, so that the renderer works in plain pixels; the 36 pixel pixmap
        // then counts as 18 wide.
        pixmap.setDevicePixelRatio(scale);
        icon.addPixmap(pixmap);
    }
    return icon;
}

QFont Theme::interfaceFont(int pixelSize)
{
    QFont font;
    font.setFamilies(interfaceFamilies());
    font.setPixelSize(pixelSize);
    return font;
}

QFont Theme::withEmoji(const QFont &font)
{
    QFont result = font;
    // Replaces only the families; size, weight and the rest stay. The emoji face comes last, so it
    // serves just the characters the faces before it lack.
    result.setFamilies(interfaceFamilies() << QStringLiteral("Noto Color Emoji"));
    return result;
}

QFont Theme::manuscriptFont(int pixelSize)
{
    QFont font;
    font.setFamilies({QStringLiteral("Noto Serif CJK TC"), QStringLiteral("Noto Serif CJK SC")});
    font.setPixelSize(pixelSize);
    return font;
}

void Theme::scale(QFont &font, qreal factor)
{
    // Qt reports -1 for the unit a font was not set in, so one branch applies. Pixel sizes are
    // whole numbers: 13 times 1.2 is 15.6 and becomes 16.
    if (font.pixelSize() > 0)
        font.setPixelSize(qRound(font.pixelSize() * factor));
    else if (font.pointSizeF() > 0)
        font.setPointSizeF(font.pointSizeF() * factor);
}

} // namespace tessaly
