/*
 * Paints one card per row of the shelf model: a row that yields a book gets its cover, the texts
 * over it and the details below, and a row that yields none gets the dashed "Add new book" card.
 * The layout decides the card size, coverRect() carves the cover out of the card, and the rest is
 * placed from that rectangle. Thumbnails are asked for at paint time by asset id and version. The
 * helpers change pen, brush and font freely, because paint() saves and restores the painter around
 * them.
 */
#include "library/ui/bookcarddelegate.h"

#include "app/ui/theme.h"

#include "app/i18n.h"
#include "library/coverthumbnails.h"
#include "library/librarytexts.h"
#include "library/ui/coverpainter.h"
#include "library/ui/shelfmodel.h"

#include <QBrush>
#include <QPainter>
#include <QPainterPath>

namespace tessaly {

namespace {

constexpr qreal kRadius = 10;
// The strip below the cover. cardSize() adds it and coverRect() takes it off again, so both must
// use this one value or the cover and the details would overlap.
constexpr int kDetailsHeight = 92;

// Works on its own copy of the font, so the view's option font keeps its size for the next text.
QFont sized(QFont font, qreal factor, bool bold = false)
{
    Theme::scale(font, factor);
    font.setBold(bold);
    return font;
}

// Measures with the font passed in, so the painter must be set to that same font. The width is cut
// to whole pixels, which keeps the shortened text within the space.
QString elided(const QFont &font, const QString &text, qreal width)
{
    return QFontMetrics(font).elidedText(text, Qt::ElideRight, int(width));
}

} // namespace

BookCardDelegate::BookCardDelegate(ShelfModel &model, CoverThumbnails &covers, QObject *parent)
    : QStyledItemDelegate(parent)
    , m_model(model)
    , m_covers(covers)
{}

QSize BookCardDelegate::cardSize() const
{
    return m_layout == Layout::Shelf ? QSize(166, 226 + kDetailsHeight) : QSize(254, 156 + kDetailsHeight);
}

QSize BookCardDelegate::sizeHint(const QStyleOptionViewItem &, const QModelIndex &) const
{
    return cardSize();
}

// Leaves 3 pixels free at the left, top and right for the ring around the current book. A shelf
// card of 166 x 318 gives a cover of 160 x 223, and a grid card of 254 x 248 gives one of 248 x
// 153.
QRectF BookCardDelegate::coverRect(const QRect &card) const
{
    return QRectF(card.adjusted(3, 3, -3, 0)).adjusted(0, 0, 0, -kDetailsHeight);
}

void BookCardDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option,
                             const QModelIndex &index) const
{
    // The view paints its cards with one painter, so a pen, font or render hint left behind here
    // would show up in the next card.
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    if (const ShelfBook *book = m_model.book(index.row()))
        paintBook(*painter, option, *book, book->id == m_model.currentBookId());
    else
        paintAddCard(*painter, option);
    // Drawn last so that the cover cannot hide it, and for the add card as well, since the
    // keyboard can reach both kinds.
    if (option.state & QStyle::State_HasFocus) {
        QPen pen(option.palette.color(QPalette::Highlight), 1, Qt::DashLine);
        painter->setPen(pen);
        painter->setBrush(Qt::NoBrush);
        // A pen of width 1 reaches half a pixel to each side of its line, so the inset of 0.5
        // keeps the frame inside the card.
        painter->drawRoundedRect(QRectF(option.rect).adjusted(0.5, 0.5, -0.5, -0.5), kRadius + 2,
                                 kRadius + 2);
    }
    painter->restore();
}

void BookCardDelegate::paintBook(QPainter &painter, const QStyleOptionViewItem &option, const ShelfBook &book,
                                 bool current) const
{
    const QRectF cover = coverRect(option.rect);
    // hasCover() looks at the version, not at the asset id, so a book whose asset is missing gets
    // a null image and is drawn with the gradient.
    const QImage picture =
        book.hasCover() ? m_covers.thumbnail(book.coverAssetId, book.coverVersion) : QImage();
    CoverPainter::paint(painter, cover, picture, CoverPainter::themeColorOf(book.themeColor), kRadius);
    paintCoverTexts(painter, cover, book, option.font);
    // The ring of the current book wins over the hover frame; the two are not drawn together.
    if (current) {
        painter.setPen(QPen(option.palette.color(QPalette::Highlight), 3));
        painter.setBrush(Qt::NoBrush);
        // With a pen of width 3 the line lies 1.5 outside the cover, so the ring starts at the
        // cover's edge and ends 3 pixels out, exactly the margin coverRect() leaves.
        painter.drawRoundedRect(cover.adjusted(-1.5, -1.5, 1.5, 1.5), kRadius + 1, kRadius + 1);
    } else if (option.state & QStyle::State_MouseOver) {
        painter.setPen(QPen(option.palette.color(QPalette::Mid), 1));
        painter.setBrush(Qt::NoBrush);
        painter.drawRoundedRect(cover.adjusted(-1, -1, 1, 1), kRadius, kRadius);
    }
    // The details start 8 below the cover and are 8 shorter than the strip, so they end at the
    // card's lower edge. On a shelf card that is from 234 to 318.
    paintDetails(painter, option, QRectF(cover.left(), cover.bottom() + 8, cover.width(), kDetailsHeight - 8),
                 book);
}

void BookCardDelegate::paintCoverTexts(QPainter &painter, const QRectF &cover, const ShelfBook &book,
                                       const QFont &base) const
{
    // Status badge in the top left corner.
    const QFont badgeFont = sized(base, 0.8, true);
    const QString status = LibraryTexts::valueText(book.status);
    const QFontMetricsF badgeMetrics(badgeFont);
    // The pill grows with the translated status: 7 pixels of room on either side and 2 above and
    // below. Half its height as the radius makes the ends round.
    const QRectF badge(cover.left() + 8, cover.top() + 8, badgeMetrics.horizontalAdvance(status) + 14,
                       badgeMetrics.height() + 4);
    painter.setPen(Qt::NoPen);
    // Fixed colours here and below, not the palette's, because the ground is a picture or the
    // theme colour and does not follow the application's theme.
    painter.setBrush(QColor(255, 255, 255, 225));
    painter.drawRoundedRect(badge, badge.height() / 2, badge.height() / 2);
    painter.setFont(badgeFont);
    painter.setPen(QColor(40, 36, 32));
    painter.drawText(badge, Qt::AlignCenter, status);

    // Title and series over a shade at the foot of the cover, readable on any picture.
    const QRectF foot(cover.left(), cover.bottom() - 64, cover.width(), 64);
    QLinearGradient shade(foot.topLeft(), foot.bottomLeft());
    shade.setColorAt(0, QColor(0, 0, 0, 0));
    shade.setColorAt(1, QColor(0, 0, 0, 150));
    QPainterPath clip;
    clip.addRoundedRect(cover, kRadius, kRadius);
    // fillRect() knows no rounded corners, so the shade is clipped to the cover's outline. The
    // inner save and restore drop the clip again before the texts are drawn.
    painter.save();
    painter.setClipPath(clip);
    painter.fillRect(foot, shade);
    painter.restore();
    // Title and series share this rectangle, one aligned to its top and the other to its bottom.
    const QRectF text = foot.adjusted(10, 12, -10, -8);
    const QFont titleFont = sized(base, 1.1, true);
    painter.setFont(titleFont);
    painter.setPen(Qt::white);
    painter.drawText(text, Qt::AlignLeft | Qt::AlignTop,
                     elided(titleFont, LibraryTexts::bookTitle(book.title), text.width()));
    const QFont seriesFont = sized(base, 0.85);
    painter.setFont(seriesFont);
    painter.setPen(QColor(255, 255, 255, 210));
    painter.drawText(text, Qt::AlignLeft | Qt::AlignBottom,
                     elided(seriesFont, LibraryTexts::seriesName(book.seriesName), text.width()));
}

// Lays the lines out from top to bottom by moving y on by the measured font heights, so larger
// fonts push the later lines down.
void BookCardDelegate::paintDetails(QPainter &painter, const QStyleOptionViewItem &option, const QRectF &area,
                                    const ShelfBook &book) const
{
    const QPalette &palette = option.palette;
    const QFont titleFont = sized(option.font, 1.0, true);
    const QFont metaFont = sized(option.font, 0.85);
    const qreal line = QFontMetricsF(titleFont).height();
    const qreal metaLine = QFontMetricsF(metaFont).height();

    painter.setFont(titleFont);
    painter.setPen(palette.color(QPalette::Text));
    painter.drawText(QRectF(area.left(), area.top(), area.width(), line), Qt::AlignLeft | Qt::AlignVCenter,
                     elided(titleFont, LibraryTexts::bookTitle(book.title), area.width()));

    QColor muted = palette.color(QPalette::Text);
    muted.setAlphaF(0.62f);
    painter.setFont(metaFont);
    painter.setPen(muted);
    // The genre takes this line if there is one; otherwise the series name does.
    const QString kind = book.genre.isEmpty() ? LibraryTexts::seriesName(book.seriesName) : book.genre;
    qreal y = area.top() + line + 2;
    painter.drawText(QRectF(area.left(), y, area.width(), metaLine), Qt::AlignLeft | Qt::AlignVCenter,
                     elided(metaFont, kind, area.width()));
    y += metaLine;
    // Chapters and words each on a line of their own: a long book's figures fit no single line.
    for (const QString &figure :
         {LibraryTexts::chapterCount(book.chapterCount), LibraryTexts::wordCount(book.wordTotal)}) {
        painter.drawText(QRectF(area.left(), y, area.width(), metaLine), Qt::AlignLeft | Qt::AlignVCenter,
                         elided(metaFont, figure, area.width()));
        y += metaLine;
    }
    y += 6;

    const BookProgress progress = LibraryTexts::progress(book.wordTotal);
    const qreal labelWidth = QFontMetricsF(metaFont).horizontalAdvance(progress.label) + 8;
    // The bar gets what the label leaves, less a gap of 8, and is centred on the label's line:
    // half the line height down, then back by half of its own height of 6.
    const QRectF track(area.left(), y + metaLine / 2 - 3, area.width() - labelWidth, 6);
    QColor trackColor = palette.color(QPalette::Text);
    trackColor.setAlphaF(0.12f);
    painter.setPen(Qt::NoPen);
    painter.setBrush(trackColor);
    painter.drawRoundedRect(track, 3, 3);
    // Zero percent draws no fill at all. Above that the fill is at least 6 wide, the width two
    // corners of radius 3 need: 2 percent of a 100 pixel track would be 2 and is drawn as 6.
    if (progress.percent > 0) {
        painter.setBrush(CoverPainter::themeColorOf(book.themeColor));
        painter.drawRoundedRect(
            QRectF(track.topLeft(),
                   QSizeF(std::max(6.0, track.width() * progress.percent / 100), track.height())),
            3, 3);
    }
    painter.setPen(muted);
    painter.drawText(QRectF(track.right(), y, labelWidth, metaLine), Qt::AlignRight | Qt::AlignVCenter,
                     progress.label);
}

// Uses the same cover rectangle as the books, so its frame lines up with their covers in a row.
void BookCardDelegate::paintAddCard(QPainter &painter, const QStyleOptionViewItem &option) const
{
    const QRectF cover = coverRect(option.rect);
    QColor border = option.palette.color(QPalette::Text);
    border.setAlphaF((option.state & QStyle::State_MouseOver) ? 0.55f : 0.3f);
    painter.setPen(QPen(border, 1.5, Qt::DashLine));
    painter.setBrush(Qt::NoBrush);
    painter.drawRoundedRect(cover, kRadius, kRadius);
    painter.setPen(border);
    QFont plus = sized(option.font, 2.4);
    painter.setFont(plus);
    // The plus stands on the lower edge of this area, 8 below the middle of the cover, and the
    // caption follows 6 further down.
    const QRectF upper(cover.left(), cover.top(), cover.width(), cover.height() / 2 + 8);
    painter.drawText(upper, Qt::AlignHCenter | Qt::AlignBottom, QStringLiteral("+"));
    painter.setFont(sized(option.font, 1.0, true));
    painter.setPen(option.palette.color(QPalette::Text));
    painter.drawText(QRectF(cover.left(), upper.bottom() + 6, cover.width(), 40),
                     Qt::AlignHCenter | Qt::AlignTop,
                     translate(QStringLiteral("library.addNewBook"), {}, QStringLiteral("Add new book")));
}

} // namespace tessaly
