#pragma once

#include <QByteArrayView>

#include <optional>

namespace tessaly {

// Slices of JSON text taken as they stand, without parsing what they hold: a backup document of
// many megabytes is found inside a reply and handed on byte for byte.

// The first element of a top-level array.
std::optional<QByteArrayView> firstArrayElement(QByteArrayView json);
// The value of a member of a top-level object (keys compared as written).
std::optional<QByteArrayView> objectMember(QByteArrayView json, QByteArrayView key);

} // namespace tessaly
