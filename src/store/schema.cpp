/*
 * Describes the tables as plain data: key field, indexed fields, extra list fields and covering
 * indexes. buildTables() puts the list together from make() and indexesSince(), while chapters()
 * and chapterVersions() add the list fields and covering indexes that the other tables leave
 * empty. Schema::tables() builds it once, and both lookups search that one list and return
 * pointers into it.
 */
#include "store/schema.h"

#include "store/tablenames.h"

namespace tessaly {

namespace {

std::vector<IndexSpec> indexesSince(int since, std::initializer_list<const char *> fields)
{
    std::vector<IndexSpec> specs;
    for (const char *field : fields)
        specs.push_back({QString::fromLatin1(field), since});
    return specs;
}

// The table and its indexes carry separate numbers: worldEntries has 2 for itself and 4 for its
// indexed fields. The key is id unless named otherwise.
TableSchema make(const QString &name, int since, std::vector<IndexSpec> indexes, const char *keyField = "id")
{
    return {name, QString::fromLatin1(keyField), since, std::move(indexes), {}, {}};
}

TableSchema chapters()
{
    TableSchema table =
        make(Tables::chapters, 2, indexesSince(2, {"bookId", "sortOrder", "status", "updatedAt"}));
    // These fields are listed besides the four indexed ones. Apart from key, each field named by a
    // covering index below has to appear in one of the two sets, since columnFields() is made from
    // them.
    table.listFields = {QStringLiteral("title"), QStringLiteral("mood"), QStringLiteral("wordCount"),
                        QStringLiteral("createdAt"), QStringLiteral("volume")};
    // The first covers the chapter list, so listing a long book reads only this index. The second
    // covers the words per book and per day of change (the shelf's totals, the day's writing after
    // every save) and is narrow enough to scan 50,000 chapters quickly.
    table.coveringIndexes = {
        {QStringLiteral("chapters_outline"),
         {QStringLiteral("bookId"), QStringLiteral("sortOrder"), QStringLiteral("createdAt"),
          QStringLiteral("key"), QStringLiteral("title"), QStringLiteral("status"),
          QStringLiteral("wordCount"), QStringLiteral("mood"), QStringLiteral("volume")},
         QStringLiteral("chapters_list")},
        {QStringLiteral("chapters_words"),
         {QStringLiteral("bookId"), QStringLiteral("updatedAt"), QStringLiteral("wordCount")},
         {}},
    };
    return table;
}

// Versions hold whole chapters: lists and pruning read only these columns, never the text.
TableSchema chapterVersions()
{
    TableSchema table = make(Tables::chapterVersions, 2, indexesSince(2, {"chapterId", "createdAt"}));
    table.listFields = {QStringLiteral("bookId"), QStringLiteral("wordCount")};
    // SQLite sorts an index by its fields from left to right, so with bookId first and createdAt
    // second the versions of one book lie together in order of time. The remaining fields are
    // there so a list can be answered from the index alone.
    table.coveringIndexes = {{QStringLiteral("chapterVersions_book"),
                              {QStringLiteral("bookId"), QStringLiteral("createdAt"), QStringLiteral("key"),
                               QStringLiteral("chapterId"), QStringLiteral("wordCount")},
                              {}}};
    return table;
}

std::vector<TableSchema> buildTables()
{
    // Two tables have a key other than id: projects use bookId, which is why
    // RecordDefaults::project() drops the id, and settings use key.
    return {
        make(Tables::series, 2, indexesSince(2, {"name", "status", "updatedAt"})),
        make(Tables::books, 2, indexesSince(2, {"seriesId", "title", "category", "status", "updatedAt"})),
        make(Tables::projects, 2, indexesSince(2, {"updatedAt", "deadline"}), "bookId"),
        chapters(),
        chapterVersions(),
        make(Tables::assets, 2, indexesSince(2, {"ownerType", "ownerId", "kind", "createdAt"})),
        make(Tables::characters, 2, indexesSince(2, {"bookId", "name", "role", "faction", "updatedAt"})),
        make(Tables::characterRelations, 2,
             indexesSince(2, {"bookId", "characterId", "relatedCharacterId", "updatedAt"})),
        make(Tables::characterArcs, 2, indexesSince(2, {"bookId", "characterId", "updatedAt"})),
        make(Tables::worldEntries, 2,
             indexesSince(4, {"bookId", "kind", "customCategory", "name", "updatedAt"})),
        make(Tables::storyActs, 2, indexesSince(2, {"bookId", "act", "updatedAt"})),
        make(Tables::sceneCards, 2, indexesSince(2, {"bookId", "act", "sortOrder", "updatedAt"})),
        make(Tables::foreshadowing, 2, indexesSince(2, {"bookId", "status", "updatedAt"})),
        make(Tables::conflicts, 2, indexesSince(2, {"bookId", "type", "status", "updatedAt"})),
        make(Tables::notes, 2, indexesSince(4, {"bookId", "pinned", "updatedAt", "createdAt"})),
        make(Tables::inspirationCards, 2, indexesSince(4, {"bookId", "type", "color", "updatedAt"})),
        make(Tables::scratchpadSessions, 2, indexesSince(4, {"startedAt", "endedAt"})),
        make(Tables::writingLogs, 2, indexesSince(4, {"date", "bookId", "updatedAt"})),
        make(Tables::platformStats, 2, indexesSince(2, {"bookId", "platformId", "date", "updatedAt"})),
        make(Tables::platforms, 2, indexesSince(2, {"bookId", "name", "updatedAt"})),
        make(Tables::abilities, 3,
             indexesSince(3, {"bookId", "characterId", "type", "firstChapterId", "updatedAt"})),
        make(
            Tables::items, 3,
            indexesSince(3, {"bookId", "ownerCharacterId", "type", "firstChapterId", "status", "updatedAt"})),
        make(Tables::chapterAnalyses, 3, indexesSince(3, {"bookId", "chapterId", "updatedAt"})),
        make(Tables::plotContradictions, 3, indexesSince(3, {"bookId", "severity", "status", "updatedAt"})),
        make(Tables::aiReports, 3, indexesSince(3, {"bookId", "kind", "provider", "targetId", "updatedAt"})),
        make(Tables::chapterFeedback, 5, indexesSince(5, {"bookId", "chapterId", "updatedAt", "createdAt"})),
        make(Tables::settings, 2, indexesSince(2, {"updatedAt"}), "key"),
    };
}

} // namespace

QStringList TableSchema::columnFields() const
{
    // Indexed fields come first, then the list fields not yet present. For chapterVersions that
    // gives chapterId, createdAt, bookId, wordCount. The indexed fields are added unchecked, so a
    // table must not name one twice.
    QStringList fields;
    for (const IndexSpec &index : indexes)
        fields.append(index.field);
    for (const QString &field : listFields) {
        if (!fields.contains(field))
            fields.append(field);
    }
    return fields;
}

const std::vector<TableSchema> &Schema::tables()
{
    // Built on first use and constant afterwards, so the pointers that table() hands out stay
    // valid while the program runs.
    static const std::vector<TableSchema> all = buildTables();
    return all;
}

const TableSchema *Schema::table(const QString &name)
{
    // Names are compared exactly, including case; null means there is no such table.
    for (const TableSchema &table : tables()) {
        if (table.name == name)
            return &table;
    }
    return nullptr;
}

const TableSchema *Schema::readable(const QString &name)
{
    const TableSchema *schema = table(name);
    // For callers that must name an existing table. The assertion stops a debug build; release
    // builds usually compile it out, and an unknown name then comes back as null.
    Q_ASSERT_X(schema, "Schema::readable", qPrintable(QStringLiteral("no table named \"%1\"").arg(name)));
    return schema;
}

} // namespace tessaly
