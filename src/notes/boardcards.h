#pragma once

#include "store/record.h"

#include <QColor>
#include <QString>
#include <QStringList>

#include <vector>

namespace tessaly {

// What the board's canvas shows (view state, never stored).
struct BoardFilter
{
    QString search; // against title, content, caption, url and tags, lower-cased
    QString color;  // a colour label, or empty for all

    bool operator==(const BoardFilter &) const = default;
};

struct CardColor
{
    QString key;
    QColor swatch;
};

// What a card on the canvas shows, in display texts of the current language.
struct CardFace
{
    QString title;
    bool showsImage = false; // an image card whose image exists: the picture instead of a text
    QString body;
    QStringList tags; // the first two, each as "#tag"
};

// The colour labels in picker order.
const std::vector<CardColor> &cardColors();
QColor cardSwatch(const QString &color);
// "Text card", "Image card" or "Link card".
QString defaultCardTitle(const QString &type);
// The title or "Untitled card", as the delete question names it.
QString cardTitleForQuestion(const Record &card);

bool cardPasses(const Record &card, const BoardFilter &filter);
// The cards that pass, in ascending id order: later ones are drawn over earlier ones.
std::vector<Record> arrangeCards(const std::vector<Record> &cards, const BoardFilter &filter);
// Indexes into the arranged cards in the order they are drawn: theirs, but the selected card last,
// over every other.
std::vector<int> drawingOrder(const std::vector<Record> &shown, const QString &selectedId);
CardFace cardFace(const Record &card, bool imageExists);

} // namespace tessaly
