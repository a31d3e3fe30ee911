#pragma once

#include "store/record.h"

#include <QHash>
#include <QString>

namespace tessaly {
class Database;
}

namespace tessaly::test {

// Puts records into a test's workspace, one line each: the table's defaults with the given fields
// set on top. Each gives back the new record's id; a refused write fails the test.
class WorkspaceBuilder final
{
public:
    explicit WorkspaceBuilder(Database &db)
        : m_db(db)
    {}

    QString series(const Record &fields = Record::object());
    QString book(const Record &fields = Record::object());
    // Placed after the chapters of the book built so far unless fields give a sortOrder.
    QString chapter(const QString &bookId, const Record &fields = Record::object());
    QString character(const QString &bookId, const Record &fields = Record::object());
    QString note(const QString &bookId, const Record &fields = Record::object());
    QString card(const QString &bookId, const Record &fields = Record::object());
    // Any record as it is given.
    QString put(const QString &table, Record record, const Record &fields = Record::object());

private:
    Database &m_db;
    QHash<QString, int> m_chapters;
};

} // namespace tessaly::test
