/*
 * Draws rows that carry a match span as three pieces laid side by side, the matched one in bold,
 * after the style has painted the row without its text; other rows get the stock painting.
 */
#include "writing/ui/searchhitdelegate.h"

#include <QApplication>
#include <QPainter>

namespace tessaly {

void SearchHitDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option,
                              const QModelIndex &index) const
{
    const QVariant match = index.data(MatchRole);
    if (!match.isValid()) {
        QStyledItemDelegate::paint(painter, option, index);
        return;
    }
    QStyleOptionViewItem base = option;
    initStyleOption(&base, index);
    const QString text = base.text;
    // The style still draws the background, selection and icon, but must find no text, or the
    // pieces below would be drawn over a second copy of it.
    base.text.clear();
    const QWidget *widget = option.widget;
    QStyle *style = widget ? widget->style() : QApplication::style();
    style->drawControl(QStyle::CE_ItemViewItem, &base, painter, widget);

    const QPoint span = match.toPoint();
    const QRect area =
        style->subElementRect(QStyle::SE_ItemViewItemText, &base, widget).adjusted(2, 0, -2, 0);
    const bool selected = option.state & QStyle::State_Selected;
    const QColor ink = option.palette.color(selected ? QPalette::HighlightedText : QPalette::Text);
    QFont bold = option.font;
    bold.setBold(true);
    const QFontMetrics plainMetrics(option.font);
    const QFontMetrics boldMetrics(bold);
    // For "the red fox" with a span of (4, 3) the parts are "the ", "red" and " fox".
    const std::array<QString, 3> parts{text.left(span.x()), text.mid(span.x(), span.y()),
                                       text.mid(span.x() + span.y())};
    painter->save();
    // The pieces are not elided, so a long context is cut off here at the edge of the text area.
    painter->setClipRect(area);
    int x = area.left();
    for (size_t part = 0; part < parts.size(); ++part) {
        const bool isMatch = part == 1;
        const QFontMetrics &metrics = isMatch ? boldMetrics : plainMetrics;
        // Measured in the font the piece is drawn with, so the next piece starts where this one
        // ends.
        const int width = metrics.horizontalAdvance(parts[part]);
        const QRect box(x, area.top(), width, area.height());
        if (isMatch && !selected)
            painter->fillRect(box.adjusted(-1, 2, 1, -2), QColor(0xFF, 0xE0, 0x82));
        painter->setFont(isMatch ? bold : option.font);
        painter->setPen(ink);
        painter->drawText(box, Qt::AlignVCenter | Qt::AlignLeft, parts[part]);
        x += width;
    }
    painter->restore();
}

} // namespace tessaly
