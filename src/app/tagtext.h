#pragma once

#include <QString>
#include <QStringList>

namespace tessaly {

// Tags of notes and keywords of cards are edited as one text: split at ASCII commas, each piece
// trimmed, empty pieces dropped; shown joined with ", ".
QStringList splitTags(const QString &text);
QString joinTags(const QStringList &tags);

} // namespace tessaly
