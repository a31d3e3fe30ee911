/*
 * Small helpers that give the desk's labels, titles and style sheets a common look.
 */
#include "writing/ui/deskwidgets.h"
#include "app/ui/theme.h"

#include <QLabel>

namespace tessaly {

QLabel *deskLabel(const QString &text, QWidget *parent, bool muted)
{
    auto *label = new QLabel(text, parent);
    label->setWordWrap(true);
    // Without this, QLabel would guess the format and could render text that looks like markup as
    // rich text.
    label->setTextFormat(Qt::PlainText);
    if (muted) {
        QPalette palette = label->palette();
        palette.setColor(QPalette::WindowText, palette.color(QPalette::PlaceholderText));
        label->setPalette(palette);
    }
    return label;
}

QFont manuscriptTitleFont(const QFont &base)
{
    QFont font = base;
    font.setFamilies({QStringLiteral("Noto Serif CJK TC"), QStringLiteral("Noto Serif CJK SC")});
    Theme::scale(font, 1.5);
    font.setWeight(QFont::DemiBold);
    return font;
}

QString styleSheetSize(const QFont &font)
{
    // pixelSize() is -1 for a font sized in points, so such a font is written in pt instead.
    return font.pixelSize() > 0 ? QStringLiteral("%1px").arg(font.pixelSize())
                                : QStringLiteral("%1pt").arg(font.pointSizeF());
}

} // namespace tessaly
