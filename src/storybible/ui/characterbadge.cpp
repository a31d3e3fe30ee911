/*
 * Paints a square pixmap with a transparent background and a filled circle, either cut from the
 * avatar or coloured with an initial on top.
 */
#include "storybible/ui/characterbadge.h"

#include "app/characterroles.h"
#include "app/choicetable.h"
#include "app/ui/initialavatar.h"
#include "storybible/characterlist.h"
#include "storybible/characterssession.h"

#include <QPainter>
#include <QPainterPath>

namespace tessaly {

QPixmap characterBadge(const CharactersSession &session, const Record &character, int size)
{
    QPixmap badge(size, size);
    badge.fill(Qt::transparent);
    QPainter painter(&badge);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath circle;
    circle.addEllipse(0, 0, size, size);
    const QImage avatar = session.avatarOf(character, size);
    if (!avatar.isNull()) {
        painter.setClipPath(circle);
        // Takes the middle of the picture without scaling: for an avatar 60 wide and a size of 44,
        // the cut starts at (60 - 44) / 2 = 8.
        painter.drawImage(QRect(0, 0, size, size), avatar,
                          QRect((avatar.width() - size) / 2, (avatar.height() - size) / 2, size, size));
        return badge;
    }
    QColor colour = characterRoles().colourOf(textField(character, "role"));
    // A role the table has no colour for is drawn like a minor character.
    if (!colour.isValid())
        colour = characterRoles().colourOf(QStringLiteral("minor"));
    painter.fillPath(circle, colour);
    QFont font = painter.font();
    font.setBold(true);
    // The letter height follows the badge: size 36 gives 16 pixels, size 44 gives 19 after integer
    // division.
    font.setPixelSize(size * 4 / 9);
    painter.setFont(font);
    painter.setPen(Qt::white);
    painter.drawText(QRect(0, 0, size, size), Qt::AlignCenter,
                     InitialAvatar::initialOf(characterDisplayName(character)));
    return badge;
}

} // namespace tessaly
