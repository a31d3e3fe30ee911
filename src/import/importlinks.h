#pragma once

#include "store/record.h"

#include <QString>
#include <QStringList>

#include <vector>

namespace tessaly {

// The ids of the book's characters whose name, an alias or nickname occurs in the text (ignoring
// letter case), in the book's order.
QStringList linkCharacters(const QString &text, const std::vector<Record> &characters);
// The ids of the book's chapters whose title occurs in the text, in the book's order.
QStringList linkChapters(const QString &text, const std::vector<Record> &chapters);

} // namespace tessaly
