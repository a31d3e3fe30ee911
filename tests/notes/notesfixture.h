#pragma once

#include "testsupport.h"

#include "store/record.h"

#include <QStringList>

#include <memory>

namespace tessaly::test {

// A view's workspace with a current book.
class NotesTest : public ViewTest
{
protected:
    void SetUp() override;

    // A stored note of the book with the given fields set.
    QString addNote(const QString &title, const Record &fields = Record::object());
    QString addCard(const Record &fields = Record::object());
    Record stored(const QString &table, const QString &id) const;

    QString m_bookId;
};

} // namespace tessaly::test
