/*
 * Lists the records whose stored document is not a JSON object by letting SQLite test each one, in
 * key order.
 */
#include "export/unreadablerecords.h"

#include "store/database.h"
#include "store/statement.h"

namespace tessaly {

QStringList unreadableRecords(const Database &db, const QString &table, const QString &field,
                              const QVariant &value)
{
    // The CASE tests validity first because json_type raises an error on malformed text. A valid
    // array such as [1] is listed too, and so is a NULL document, which falls to ELSE.
    QString sql = QStringLiteral("SELECT key FROM %1 WHERE CASE WHEN json_valid(doc) THEN "
                                 "json_type(doc) <> 'object' ELSE 1 END")
                      .arg(quotedIdentifier(table));
    QVariantList values;
    // A column name cannot be a bound parameter, so it is quoted into the text, while the value is
    // bound.
    if (!field.isEmpty()) {
        sql += QStringLiteral(" AND %1 = ?").arg(quotedIdentifier(field));
        values.append(value);
    }
    QStringList names;
    for (const QVariantList &row : db.select(sql + QStringLiteral(" ORDER BY key"), values))
        names.append(table + QLatin1Char('/') + row.value(0).toString());
    return names;
}

} // namespace tessaly
