#pragma once

#include "store/record.h"

#include <QString>

#include <optional>

namespace tessaly {

class Database;

// A record read with one text field apart, for long chapters whose whole parse would cost far
// more than the rest: rest holds null in the field's place and text holds its value (when asked
// for; a writer replacing the text does not need it). A field that is absent or holds no text
// stays in rest as stored, and text is empty.
struct SplitRecord
{
    enum class Text { Read, Skip };

    Record rest;
    std::optional<QString> text;

    // Nothing when the record does not exist or its document is no record (as Database::get).
    static std::optional<SplitRecord> read(const Database &db, const QString &table, const QString &key,
                                           const QString &field, Text text = Text::Read);
};

} // namespace tessaly
