#pragma once

#include <QString>
#include <QStringList>

#include <vector>

namespace tessaly {

struct IndexSpec
{
    QString field;
    int since = 2;
};

// An index that holds every column a frequent read needs, so the read never touches the table.
struct CoveringIndex
{
    QString name;
    QStringList columns; // "key" is the primary key
    QString replaces;    // an index of older files that this one makes redundant, dropped
};

struct TableSchema
{
    QString name;
    QString keyField;
    int since = 2;
    std::vector<IndexSpec> indexes;
    // Fields that lists show without reading whole records; kept as columns but not indexed.
    QStringList listFields;
    std::vector<CoveringIndex> coveringIndexes;

    // Every field kept as a column: the indexed fields, then the list fields.
    QStringList columnFields() const;
};

// The workspace schema as a chain of versions 2 … 6.
class Schema final
{
public:
    static constexpr int currentVersion = 6;
    static constexpr int oldestVersion = 2;

    // All 27 tables in declaration order.
    static const std::vector<TableSchema> &tables();
    static const TableSchema *table(const QString &name);
    // The table a read names. An unknown name is a programming error: it stops a debug build;
    // a release build gets nullptr and reads nothing.
    static const TableSchema *readable(const QString &name);
};

} // namespace tessaly
