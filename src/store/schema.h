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

struct TableSchema
{
    QString name;
    QString keyField;
    int since = 2;
    std::vector<IndexSpec> indexes;
    // Fields that lists show without reading whole records; kept as columns but not indexed.
    QStringList listFields;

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
    static bool isColumnField(const QString &table, const QString &field);
};

} // namespace tessaly
