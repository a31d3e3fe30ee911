#include "store/splitrecord.h"

#include "store/database.h"
#include "store/schema.h"
#include "store/statement.h"

namespace tessaly {

std::optional<SplitRecord> SplitRecord::read(const Database &db, const QString &table, const QString &key,
                                             const QString &field, Text text)
{
    if (!Schema::table(table))
        return std::nullopt;
    // SQLite only finds the field's place; the rest of the record stays as stored. A document that
    // is no JSON at all comes back whole and is skipped like in Database::get.
    const QString split =
        QStringLiteral("CASE WHEN json_valid(doc) THEN CASE WHEN json_type(doc, ?1) = 'text' "
                       "THEN %1 END END");
    Statement statement(
        db.handle(), toUtf8(QStringLiteral("SELECT coalesce(%1, doc), %2 FROM \"%3\" WHERE key = ?2")
                                .arg(split.arg(QStringLiteral("json_set(doc, ?1, NULL)")),
                                     text == Text::Read ? split.arg(QStringLiteral("json_extract(doc, ?1)"))
                                                        : QStringLiteral("NULL"),
                                     table)));
    statement.bindText(1, QStringLiteral("$.\"%1\"").arg(field));
    statement.bindText(2, key);
    if (!statement.step())
        return std::nullopt;
    SplitRecord record{parseRecord(statement.textView(0)), std::nullopt};
    if (record.rest.is_discarded())
        return std::nullopt;
    if (!statement.isNull(1))
        record.text = statement.text(1);
    return record;
}

} // namespace tessaly
