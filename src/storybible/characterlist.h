#pragma once

#include "store/record.h"

#include <QString>
#include <QStringList>

#include <vector>

namespace tessaly {

// The list filters of the characters view; empty fields filter nothing.
struct CharacterFilter
{
    QString query;
    QString role;
    QString faction;

    bool operator==(const CharacterFilter &) const = default;
};

// Whether a character passes: the query is found in its name, nickname, faction and aliases
// joined by spaces, the role is its role, the faction text is found in its faction; texts are
// compared in lower case.
bool passesCharacterFilter(const Record &character, const CharacterFilter &filter);
std::vector<Record> filterCharacters(const std::vector<Record> &characters, const CharacterFilter &filter);

// The name, or "Untitled character" in the interface language.
QString characterDisplayName(const Record &character);

// A list edited as one text: split at ASCII commas, pieces trimmed, empty ones dropped.
QStringList splitCommaList(const QString &text);
QString joinCommaList(const QStringList &items);

} // namespace tessaly
