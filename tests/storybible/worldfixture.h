#pragma once

#include "testsupport.h"

#include "store/record.h"

#include <QString>

namespace tessaly::test {

// A workspace with a book in English for the world-building tests.
class WorldTest : public ViewTest
{
protected:
    void SetUp() override;

    // An entry of the book stored as given, at the moment the clock shows.
    QString addEntry(const QString &kind, const Record &fields = Record::object());
    Record stored(const QString &table, const QString &id) const;
    // A small picture file of the given width in the test folder.
    QString pictureFile(const QString &name, int width, Qt::GlobalColor colour) const;

    QString m_bookId;
};

} // namespace tessaly::test
