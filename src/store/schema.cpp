#include "store/schema.h"

namespace tessaly {

namespace {

std::vector<IndexSpec> indexesSince(int since, std::initializer_list<const char *> fields)
{
    std::vector<IndexSpec> specs;
    for (const char *field : fields)
        specs.push_back({QString::fromLatin1(field), since});
    return specs;
}

TableSchema make(const char *name, int since, std::vector<IndexSpec> indexes, const char *keyField = "id",
                 QStringList listFields = {})
{
    return {QString::fromLatin1(name), QString::fromLatin1(keyField), since, std::move(indexes),
            std::move(listFields)};
}

std::vector<TableSchema> buildTables()
{
    using S = QStringList;
    return {
        make("series", 2, indexesSince(2, {"name", "status", "updatedAt"})),
        make("books", 2, indexesSince(2, {"seriesId", "title", "category", "status", "updatedAt"})),
        make("projects", 2, indexesSince(2, {"updatedAt", "deadline"}), "bookId"),
        make("chapters", 2, indexesSince(2, {"bookId", "sortOrder", "status", "updatedAt"}), "id",
             S{QStringLiteral("title"), QStringLiteral("mood"), QStringLiteral("wordCount"),
               QStringLiteral("createdAt")}),
        make("chapterVersions", 2, indexesSince(2, {"chapterId", "createdAt"})),
        make("assets", 2, indexesSince(2, {"ownerType", "ownerId", "kind", "createdAt"})),
        make("characters", 2, indexesSince(2, {"bookId", "name", "role", "faction", "updatedAt"})),
        make("characterRelations", 2,
             indexesSince(2, {"bookId", "characterId", "relatedCharacterId", "updatedAt"})),
        make("characterArcs", 2, indexesSince(2, {"bookId", "characterId", "updatedAt"})),
        make("worldEntries", 2, indexesSince(4, {"bookId", "kind", "customCategory", "name", "updatedAt"})),
        make("storyActs", 2, indexesSince(2, {"bookId", "act", "updatedAt"})),
        make("sceneCards", 2, indexesSince(2, {"bookId", "act", "sortOrder", "updatedAt"})),
        make("foreshadowing", 2, indexesSince(2, {"bookId", "status", "updatedAt"})),
        make("conflicts", 2, indexesSince(2, {"bookId", "type", "status", "updatedAt"})),
        make("notes", 2, indexesSince(4, {"bookId", "pinned", "updatedAt", "createdAt"})),
        make("inspirationCards", 2, indexesSince(4, {"bookId", "type", "color", "updatedAt"})),
        make("scratchpadSessions", 2, indexesSince(4, {"startedAt", "endedAt"})),
        make("writingLogs", 2, indexesSince(4, {"date", "bookId", "updatedAt"})),
        make("platformStats", 2, indexesSince(2, {"bookId", "platformId", "date", "updatedAt"})),
        make("platforms", 2, indexesSince(2, {"bookId", "name", "updatedAt"})),
        make("abilities", 3,
             indexesSince(3, {"bookId", "characterId", "type", "firstChapterId", "updatedAt"})),
        make(
            "items", 3,
            indexesSince(3, {"bookId", "ownerCharacterId", "type", "firstChapterId", "status", "updatedAt"})),
        make("chapterAnalyses", 3, indexesSince(3, {"bookId", "chapterId", "updatedAt"})),
        make("plotContradictions", 3, indexesSince(3, {"bookId", "severity", "status", "updatedAt"})),
        make("aiReports", 3, indexesSince(3, {"bookId", "kind", "provider", "targetId", "updatedAt"})),
        make("chapterFeedback", 5, indexesSince(5, {"bookId", "chapterId", "updatedAt", "createdAt"})),
        make("settings", 2, indexesSince(2, {"updatedAt"}), "key"),
    };
}

} // namespace

QStringList TableSchema::columnFields() const
{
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
    static const std::vector<TableSchema> all = buildTables();
    return all;
}

const TableSchema *Schema::table(const QString &name)
{
    for (const TableSchema &table : tables()) {
        if (table.name == name)
            return &table;
    }
    return nullptr;
}

bool Schema::isColumnField(const QString &table, const QString &field)
{
    const TableSchema *schema = Schema::table(table);
    return schema && (field == schema->keyField || schema->columnFields().contains(field));
}

} // namespace tessaly
