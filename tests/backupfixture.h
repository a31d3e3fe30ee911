#pragma once

#include "export/backupdocument.h"
#include "store/record.h"

#include <QByteArray>
#include <QStringList>

namespace tessaly::test {

// The members "table":[], for every backup table not in except, each followed by a comma: for
// documents written by hand, which must name every table.
inline QByteArray emptyTableMembers(const QStringList &except = {})
{
    QByteArray members;
    for (const QString &table : backupTables()) {
        if (!except.contains(table))
            members += '"' + table.toUtf8() + "\":[],";
    }
    return members;
}

// The document with every backup table it lacks added as an empty list (tables that are not an
// object are left as they are).
inline QByteArray withEveryTable(const QByteArray &document)
{
    Record parsed = Record::parse(document.toStdString());
    Record &tables = parsed["tables"];
    if (!tables.is_object())
        return document;
    for (const QString &table : backupTables()) {
        if (!tables.contains(table.toStdString()))
            tables[table.toStdString()] = Record::array();
    }
    return QByteArray::fromStdString(parsed.dump());
}

} // namespace tessaly::test
