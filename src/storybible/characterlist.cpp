/*
 * Filters character records, supplies their display names and converts between lists and
 * comma-separated text.
 */
#include "storybible/characterlist.h"

#include "app/i18n.h"

namespace tessaly {

bool passesCharacterFilter(const Record &character, const CharacterFilter &filter)
{
    if (!filter.query.isEmpty()) {
        QStringList texts{textField(character, "name"), textField(character, "nickname"),
                          textField(character, "faction")};
        texts.append(textListField(character, "aliases"));
        // Joining the fields lets a query run across two of them: name "Ann" and nickname "Lee"
        // are found by "ann lee".
        if (!texts.join(QLatin1Char(' ')).toLower().contains(filter.query.toLower()))
            return false;
    }
    // The role must match exactly, including case, unlike the two text searches.
    if (!filter.role.isEmpty() && textField(character, "role") != filter.role)
        return false;
    return filter.faction.isEmpty() ||
           textField(character, "faction").toLower().contains(filter.faction.toLower());
}

std::vector<Record> filterCharacters(const std::vector<Record> &characters, const CharacterFilter &filter)
{
    std::vector<Record> passing;
    for (const Record &character : characters)
        if (passesCharacterFilter(character, filter))
            passing.push_back(character);
    return passing;
}

QString characterDisplayName(const Record &character)
{
    const QString name = textField(character, "name");
    return name.isEmpty() ? translate(QStringLiteral("characters.untitled")) : name;
}

QStringList splitCommaList(const QString &text)
{
    QStringList items;
    // The text "a, ,b" gives "a" and "b"; empty text gives an empty list.
    for (const QString &piece : text.split(QLatin1Char(',')))
        if (const QString trimmed = piece.trimmed(); !trimmed.isEmpty())
            items.append(trimmed);
    return items;
}

QString joinCommaList(const QStringList &items)
{
    // splitCommaList() restores the same items as long as they are trimmed, not empty and hold no
    // comma themselves.
    return items.join(QStringLiteral(", "));
}

} // namespace tessaly
