#pragma once

#include <QString>

namespace tessaly {

// One entry of the import queue: a read file, an added paste, or the paste still being typed.
struct ImportSource
{
    QString id;
    // The origin shown to the author: a file name, a typed title or the draft's own label.
    QString sourceName;
    QString title;
    QString content;

    bool operator==(const ImportSource &) const = default;
};

// A part of a source between two headings.
struct ImportSection
{
    QString title;
    QString content;

    bool operator==(const ImportSection &) const = default;
};

} // namespace tessaly
