/*
 * Turns card records into what the canvas draws. arrangeCards filters with cardPasses and sorts by
 * id, drawingOrder returns indexes into that sorted result, and cardFace builds the texts of one
 * card, with translated placeholders for empty fields. The indexes are valid only for the very
 * vector that was passed to drawingOrder.
 */
#include "notes/boardcards.h"

#include "app/i18n.h"

#include <algorithm>
#include <numeric>

namespace tessaly {

namespace {

constexpr qsizetype faceTagCount = 2;

QString text(const QString &key)
{
    return translate(key);
}

} // namespace

const std::vector<CardColor> &cardColors()
{
    static const std::vector<CardColor> colors = {{QStringLiteral("gold"), QColor(0xd4, 0xa8, 0x43)},
                                                  {QStringLiteral("red"), QColor(0xd9, 0x77, 0x77)},
                                                  {QStringLiteral("green"), QColor(0x78, 0xa9, 0x7f)},
                                                  {QStringLiteral("blue"), QColor(0x71, 0x99, 0xd8)},
                                                  {QStringLiteral("purple"), QColor(0x9a, 0x83, 0xd1)},
                                                  {QStringLiteral("grey"), QColor(0x9a, 0x94, 0x8c)}};
    return colors;
}

QColor cardSwatch(const QString &color)
{
    for (const CardColor &known : cardColors()) {
        if (known.key == color)
            return known.swatch;
    }
    // An empty or unknown label gets the first colour of the table, gold, so reordering the table
    // changes this fallback too.
    return cardColors().front().swatch;
}

QString defaultCardTitle(const QString &type)
{
    // Any type other than image or link uses the text card's key, so the lookup stays within three
    // translations.
    const QString known =
        type == QLatin1String("image") || type == QLatin1String("link") ? type : QStringLiteral("text");
    return text(QStringLiteral("inspiration.type.") + known);
}

QString cardTitleForQuestion(const Record &card)
{
    const QString title = textField(card, "title");
    return title.isEmpty() ? text(QStringLiteral("inspiration.untitled")) : title;
}

bool cardPasses(const Record &card, const BoardFilter &filter)
{
    if (!filter.color.isEmpty() && textField(card, "color") != filter.color)
        return false;
    if (filter.search.isEmpty())
        return true;
    // The search is one substring of the joined fields, not a set of words. With title "Old map"
    // and content "north coast", "map north" matches across the two fields, while "map old" does
    // not.
    QStringList parts = {textField(card, "title"), textField(card, "content"), textField(card, "caption"),
                         textField(card, "url")};
    parts += textListField(card, "tags");
    return parts.join(QLatin1Char(' ')).toLower().contains(filter.search.toLower());
}

std::vector<Record> arrangeCards(const std::vector<Record> &cards, const BoardFilter &filter)
{
    std::vector<Record> shown;
    std::copy_if(cards.begin(), cards.end(), std::back_inserter(shown),
                 [&filter](const Record &card) { return cardPasses(card, filter); });
    // Ids compare as strings, so "10" sorts before "9".
    std::stable_sort(shown.begin(), shown.end(), [](const Record &a, const Record &b) {
        return textField(a, "id") < textField(b, "id");
    });
    return shown;
}

std::vector<int> drawingOrder(const std::vector<Record> &shown, const QString &selectedId)
{
    std::vector<int> order(shown.size());
    std::iota(order.begin(), order.end(), 0);
    // Moves the selected index to the end and keeps the others in order: with ids a, b, c and b
    // selected, the result is 0, 2, 1. An id that isn't shown leaves the order unchanged.
    std::stable_partition(order.begin(), order.end(),
                          [&](int index) { return textField(shown[size_t(index)], "id") != selectedId; });
    return order;
}

CardFace cardFace(const Record &card, bool imageExists)
{
    CardFace face;
    const QString type = textField(card, "type", QStringLiteral("text"));
    face.title = textField(card, "title");
    if (face.title.isEmpty())
        face.title = defaultCardTitle(type);
    if (type == QLatin1String("link")) {
        face.body = textField(card, "url");
        if (face.body.isEmpty())
            face.body = text(QStringLiteral("inspiration.linkPlaceholder"));
    } else {
        // The body is filled even when the picture is shown, and an image card whose image doesn't
        // exist falls back to it.
        face.showsImage = type == QLatin1String("image") && imageExists;
        face.body = textField(card, "content");
        if (face.body.isEmpty())
            face.body = textField(card, "caption");
        if (face.body.isEmpty())
            face.body = text(QStringLiteral("inspiration.noContent"));
    }
    // mid() copes with a list shorter than the limit, so a card may have no tags.
    for (const QString &tag : textListField(card, "tags").mid(0, faceTagCount))
        face.tags.append(QLatin1Char('#') + tag);
    return face;
}

} // namespace tessaly
