#include "store/splitrecord.h"

#include "store/database.h"
#include "store/readquery.h"
#include "store/schema.h"
#include "store/statement.h"

namespace tessaly {

namespace {

// A record already in memory comes apart without touching its document.
SplitRecord splitOf(const Record &record, const std::string &field, SplitRecord::Text text)
{
    SplitRecord split{Record::object(), std::nullopt};
    for (const auto &[name, value] : record.items()) {
        const bool apart = name == field && value.is_string();
        split.rest[name] = apart ? Record() : value;
        if (apart && text == SplitRecord::Text::Read)
            split.text = fromUtf8(value.get_ref<const std::string &>());
    }
    return split;
}

// SQLite only finds the field's place; the rest of the record stays as stored. A document that is
// no JSON at all comes back whole and is skipped like in Database::get.
std::optional<SplitRecord> splitStored(const Database &db, const QString &table, const QString &key,
                                       const QString &field, SplitRecord::Text text)
{
    const QString split =
        QStringLiteral("CASE WHEN json_valid(doc) THEN CASE WHEN json_type(doc, ?1) = 'text' "
                       "THEN %1 END END");
    ReadQuery statement(
        db,
        toUtf8(QStringLiteral("SELECT coalesce(%1, doc), %2 FROM %3 WHERE key = ?2")
                   .arg(split.arg(QStringLiteral("json_set(doc, ?1, NULL)")),
                        text == SplitRecord::Text::Read ? split.arg(QStringLiteral("json_extract(doc, ?1)"))
                                                        : QStringLiteral("NULL"),
                        quotedIdentifier(table))),
        {QStringLiteral("$.\"%1\"").arg(field), key});
    if (!statement.next())
        return std::nullopt;
    SplitRecord record{parseRecord(statement.textView(0)), std::nullopt};
    if (record.rest.is_discarded())
        return std::nullopt;
    if (!statement.isNull(1))
        record.text = statement.text(1);
    return record;
}

} // namespace

std::optional<SplitRecord> SplitRecord::read(const Database &db, const QString &table, const QString &key,
                                             const QString &field, Text text)
{
    if (!Schema::readable(table))
        return std::nullopt;
    // The chapter just saved is usually known by its exact text.
    ReadQuery stored(
        db, toUtf8(QStringLiteral("SELECT doc FROM %1 WHERE key = ?").arg(quotedIdentifier(table))), {key});
    if (!stored.next())
        return std::nullopt;
    if (const Record *known = db.knownParse(stored.textView(0)))
        return splitOf(*known, toUtf8(field), text);
    return splitStored(db, table, key, field, text);
}

} // namespace tessaly
