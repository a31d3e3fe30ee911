#pragma once

#include <QString>

#include <vector>

namespace tessaly {

class Database;

// A chapter or character a note or card can point at, with the text its picker shows.
struct LinkChoice
{
    QString id;
    QString label;
    // The record has no title or name of its own: the label is the "Untitled …" text.
    bool untitled = false;

    bool operator==(const LinkChoice &) const = default;
};

// The book's chapters (in chapter order) and characters, for the link pickers; untitled ones as
// "Untitled chapter" and "Untitled character".
struct LinkChoices
{
    std::vector<LinkChoice> chapters;
    std::vector<LinkChoice> characters;

    static LinkChoices ofBook(const Database &db, const QString &bookId);
};

} // namespace tessaly
