#pragma once

#include "store/record.h"

#include <QPixmap>

namespace tessaly {

class CharactersSession;

// A character's round badge: its avatar picture, else the first character of its name (or of
// "Untitled character") on its role's colour.
QPixmap characterBadge(const CharactersSession &session, const Record &character, int size);

} // namespace tessaly
