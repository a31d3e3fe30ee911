/*
 * Builds new records and fills gaps in stored ones, both from one set of default fields per table.
 * The creators go through create(), which lays down the id, then the defaults, then the caller's
 * values over them, then the timestamps; forBook() is the short way for tables that need just a
 * book id. withDefaults() reads the same set but adds a field only when the stored record lacks
 * it. A default changed here therefore affects new records and also how older ones without the
 * field are read.
 */
#include "store/recorddefaults.h"

#include "store/clock.h"
#include "store/tablenames.h"

namespace tessaly {

namespace {

using json = Record;

// nlohmann's initialiser lists do not read an empty pair of braces as an array, so an empty list
// has to be asked for by name.
json emptyList()
{
    return json::array();
}

// The default fields of each table, without identity and timestamps.
json fieldsOf(const QString &table)
{
    // The set is built on the first call and kept from then on; callers get a copy. A list made up
    // of pairs that start with text becomes an object, and ordered_json keeps the pairs as
    // written, so the order here is also the order of the fields in a new record.
    static const QHash<QString, json> defaults = [] {
        QHash<QString, json> d;
        d.insert(Tables::series, json{{"name", ""}, {"status", "ongoing"}, {"description", ""}});
        // Empty text and null are different defaults: for a null coverAssetId textField() returns
        // its fallback, for an empty title it returns the empty text.
        d.insert(Tables::books, json{{"seriesId", ""},
                                     {"title", ""},
                                     {"category", "novel"},
                                     {"themeColor", "#c66b4f"},
                                     {"coverAssetId", nullptr},
                                     {"status", "draft"},
                                     {"genre", ""}});
        // bookId is this table's key and so counts as identity, which is left out here; project()
        // puts it in.
        d.insert(Tables::projects, json{{"description", ""},
                                        {"synopsis", ""},
                                        {"deadline", nullptr},
                                        {"targetWordCount", nullptr},
                                        {"publishedAt", nullptr}});
        // tags is an object of three lists. The single pair in sourceMeta becomes an object too,
        // {"type":"manual"}. The 0 in sortOrder serves stored chapters that lack the field, since
        // chapter() passes its own.
        d.insert(Tables::chapters, json{{"bookId", ""},
                                        {"title", ""},
                                        {"content", ""},
                                        {"summary", ""},
                                        {"mood", ""},
                                        {"status", "draft"},
                                        {"sortOrder", 0},
                                        {"wordCount", 0},
                                        {"tags", json{{"characters", emptyList()},
                                                      {"locations", emptyList()},
                                                      {"events", emptyList()}}},
                                        {"sourceMeta", json{{"type", "manual"}}}});
        // age, height and weight are text, so integerField() would give its fallback for them even
        // when they hold digits.
        d.insert(Tables::characters, json{{"bookId", ""},
                                          {"name", ""},
                                          {"aliases", emptyList()},
                                          {"nickname", ""},
                                          {"age", ""},
                                          {"birthday", ""},
                                          {"gender", ""},
                                          {"role", "protagonist"},
                                          {"faction", ""},
                                          {"height", ""},
                                          {"weight", ""},
                                          {"hairColor", ""},
                                          {"eyeColor", ""},
                                          {"features", ""},
                                          {"clothingStyle", ""},
                                          {"appearanceDescription", ""},
                                          {"personalityTraits", emptyList()},
                                          {"goals", ""},
                                          {"fears", ""},
                                          {"secrets", ""},
                                          {"backstory", ""},
                                          {"chapterIds", emptyList()},
                                          {"avatarAssetId", nullptr}});
        // type is a single text and types a list; both start empty, and nothing here keeps one in
        // step with the other.
        d.insert(Tables::characterRelations, json{{"bookId", ""},
                                                  {"characterId", ""},
                                                  {"relatedCharacterId", ""},
                                                  {"type", ""},
                                                  {"types", emptyList()},
                                                  {"chapterIds", emptyList()},
                                                  {"description", ""}});
        d.insert(
            Tables::characterArcs,
            json{{"bookId", ""}, {"characterId", ""}, {"beginning", ""}, {"middle", ""}, {"ending", ""}});
        // Every entry gets the whole set of fields whatever its kind, so a location also carries
        // timelineDate and factionType as empty text.
        d.insert(Tables::worldEntries, json{{"bookId", ""},
                                            {"kind", "location"},
                                            {"customCategory", ""},
                                            {"name", ""},
                                            {"tags", emptyList()},
                                            {"imageAssetId", nullptr},
                                            {"description", ""},
                                            {"linkedCharacterIds", emptyList()},
                                            {"linkedChapterIds", emptyList()},
                                            {"linkedEntryIds", emptyList()},
                                            {"locationType", ""},
                                            {"appearsInChapterIds", emptyList()},
                                            {"notableCharacterIds", emptyList()},
                                            {"timelineDate", ""},
                                            {"timelineEra", ""},
                                            {"eventTitle", ""},
                                            {"factionType", ""},
                                            {"factionAlignment", ""},
                                            {"memberCharacterIds", emptyList()},
                                            {"relatedFactionIds", emptyList()}});
        // The default act matters for stored records without one; storyAct() overwrites it with
        // its argument.
        d.insert(Tables::storyActs, json{{"bookId", ""}, {"act", "opening"}, {"notes", ""}});
        d.insert(Tables::foreshadowing, json{{"bookId", ""},
                                             {"description", ""},
                                             {"plantedChapterId", nullptr},
                                             {"revealChapterId", nullptr},
                                             {"resolvedChapterId", nullptr},
                                             {"status", "unresolved"}});
        // RecordDefaults has no creator for this table, so these values reach a record through
        // withDefaults() alone.
        d.insert(
            Tables::conflicts,
            json{{"bookId", ""}, {"type", "main"}, {"title", ""}, {"description", ""}, {"status", "active"}});
        // pinned has to stay a real boolean: boolField() returns its fallback for a number or a
        // text.
        d.insert(Tables::notes, json{{"bookId", ""},
                                     {"title", ""},
                                     {"content", ""},
                                     {"tags", emptyList()},
                                     {"pinned", false},
                                     {"linkedCharacterIds", emptyList()},
                                     {"linkedChapterIds", emptyList()},
                                     {"sourceUrl", ""},
                                     {"sourceName", ""}});
        // The two linked fields hold one id or null here, unlike the lists of linked ids in notes,
        // so they need different readers.
        d.insert(Tables::inspirationCards, json{{"bookId", ""},
                                                {"type", "text"},
                                                {"title", ""},
                                                {"content", ""},
                                                {"caption", ""},
                                                {"url", ""},
                                                {"imageAssetId", nullptr},
                                                {"color", "gold"},
                                                {"tags", emptyList()},
                                                {"linkedCharacterId", nullptr},
                                                {"linkedChapterId", nullptr},
                                                {"x", 40},
                                                {"y", 40},
                                                {"width", 280},
                                                {"height", 180}});
        // The empty date is what a stored record without one reads as; platformStat() fills in the
        // current day for new ones.
        d.insert(Tables::platformStats, json{{"bookId", ""},
                                             {"platformId", ""},
                                             {"date", ""},
                                             {"chapterId", nullptr},
                                             {"totalWordCount", 0},
                                             {"views", 0},
                                             {"subscribers", 0},
                                             {"likes", 0},
                                             {"comments", 0},
                                             {"notes", ""}});
        // A null targetViews can be told from a target of 0: integerField() returns the caller's
        // fallback for null and 0 for 0.
        d.insert(Tables::platforms, json{{"bookId", ""},
                                         {"name", "Penana"},
                                         {"customName", ""},
                                         {"targetViews", nullptr},
                                         {"recurringDays", emptyList()}});
        d.insert(Tables::abilities, json{{"bookId", ""},
                                         {"name", ""},
                                         {"characterId", nullptr},
                                         {"type", "attack"},
                                         {"description", ""},
                                         {"limitations", ""},
                                         {"firstChapterId", nullptr},
                                         {"otherChapterIds", emptyList()},
                                         {"notes", ""}});
        d.insert(Tables::items, json{{"bookId", ""},
                                     {"name", ""},
                                     {"ownerCharacterId", nullptr},
                                     {"type", "weapon"},
                                     {"appearance", ""},
                                     {"effect", ""},
                                     {"origin", ""},
                                     {"firstChapterId", nullptr},
                                     {"status", "owned"}});
        // As with conflicts, no creator uses these values; they complete stored records in
        // withDefaults().
        d.insert(Tables::plotContradictions, json{{"bookId", ""},
                                                  {"description", ""},
                                                  {"chapterIds", emptyList()},
                                                  {"characterIds", emptyList()},
                                                  {"severity", "review"},
                                                  {"status", "unresolved"}});
        return d;
    }();
    // An unknown table gives an empty object, so withDefaults() leaves its records as they are and
    // create() would write just the id, the given fields and the timestamps.
    return defaults.value(table, json::object());
}

// Tells whether a table's records carry createdAt. With UpdatedOnly the field is left out
// altogether, not set to null.
enum class Stamps { CreatedAndUpdated, UpdatedOnly };

// The default id is evaluated anew on each call, so every record made without an explicit id gets
// its own.
json create(const QString &table, Stamps stamps, std::initializer_list<std::pair<const char *, json>> given,
            const QString &id = newRecordId())
{
    // The time is read once, so a new record's createdAt and updatedAt are exactly equal.
    const std::string now = toUtf8(Clock::nowIso());
    json record = json::object();
    record["id"] = toUtf8(id);
    // The copy needs a name: items() only refers to its object, and a temporary used directly in
    // the loop header could be gone before the first pass.
    const json defaults = fieldsOf(table);
    for (const auto &[field, value] : defaults.items())
        record[field] = value;
    // The given values must follow the defaults or they would be overwritten. Assigning to an
    // existing field keeps its place, so a chapter's sortOrder changes from 0 to the given number
    // without moving; a field the defaults lack is appended.
    for (const auto &[field, value] : given)
        record[field] = value;
    if (stamps == Stamps::CreatedAndUpdated)
        record["createdAt"] = now;
    record["updatedAt"] = now;
    return record;
}

json forBook(const QString &table, Stamps stamps, const QString &bookId)
{
    return create(table, stamps, {{"bookId", toUtf8(bookId)}});
}

} // namespace

Record RecordDefaults::series()
{
    return create(Tables::series, Stamps::CreatedAndUpdated, {});
}

Record RecordDefaults::book(const QString &seriesId)
{
    return create(Tables::books, Stamps::CreatedAndUpdated, {{"seriesId", toUtf8(seriesId)}});
}

Record RecordDefaults::project(const QString &bookId)
{
    // Projects are keyed by bookId, as the schema says, so the id that create() adds is removed
    // again. Starting a second object with bookId puts the key first, and update() then appends
    // the other fields in their order, ending with updatedAt. The defaults must not contain
    // bookId, or update() would replace the real one with theirs.
    Record record = create(Tables::projects, Stamps::UpdatedOnly, {});
    record.erase("id");
    Record keyed = Record::object();
    keyed["bookId"] = toUtf8(bookId);
    keyed.update(record);
    return keyed;
}

Record RecordDefaults::chapter(const QString &bookId, int sortOrder)
{
    return create(Tables::chapters, Stamps::CreatedAndUpdated,
                  {{"bookId", toUtf8(bookId)}, {"sortOrder", sortOrder}});
}

Record RecordDefaults::storyAct(const QString &bookId, const QString &act)
{
    // The id is derived instead of random: book b1 and act opening give b1-opening. Making the
    // same act again yields the same id, so a book's act is addressed without a lookup.
    return create(Tables::storyActs, Stamps::UpdatedOnly, {{"bookId", toUtf8(bookId)}, {"act", toUtf8(act)}},
                  bookId + QLatin1Char('-') + act);
}

Record RecordDefaults::characterArc(const QString &bookId, const QString &characterId)
{
    return create(Tables::characterArcs, Stamps::UpdatedOnly,
                  {{"bookId", toUtf8(bookId)}, {"characterId", toUtf8(characterId)}});
}

Record RecordDefaults::characterRelation(const QString &bookId, const QString &characterId)
{
    // relatedCharacterId keeps its empty default, so the caller has to fill in the other side of
    // the relation.
    return create(Tables::characterRelations, Stamps::UpdatedOnly,
                  {{"bookId", toUtf8(bookId)}, {"characterId", toUtf8(characterId)}});
}

Record RecordDefaults::platformStat(const QString &bookId, const QString &platformId)
{
    return create(Tables::platformStats, Stamps::UpdatedOnly,
                  {{"bookId", toUtf8(bookId)},
                   {"platformId", toUtf8(platformId)},
                   {"date", toUtf8(Clock::todayKey())}});
}

Record RecordDefaults::worldEntry(const QString &bookId, const QString &kind)
{
    // The default argument covers only a call without a kind; the test here gives a kind passed as
    // empty text the same value.
    return create(
        Tables::worldEntries, Stamps::CreatedAndUpdated,
        {{"bookId", toUtf8(bookId)}, {"kind", toUtf8(kind.isEmpty() ? QStringLiteral("location") : kind)}});
}

Record RecordDefaults::note(const QString &bookId)
{
    // A null bookId, the default argument, converts to empty text, so a note without a book stores
    // "" and not null.
    return create(Tables::notes, Stamps::CreatedAndUpdated, {{"bookId", toUtf8(bookId)}});
}

Record RecordDefaults::inspirationCard(const QString &bookId, const QString &type)
{
    // An empty type is replaced as in worldEntry(); any other text is stored unchecked.
    return create(
        Tables::inspirationCards, Stamps::CreatedAndUpdated,
        {{"bookId", toUtf8(bookId)}, {"type", toUtf8(type.isEmpty() ? QStringLiteral("text") : type)}});
}

Record RecordDefaults::foreshadowing(const QString &bookId)
{
    return forBook(Tables::foreshadowing, Stamps::UpdatedOnly, bookId);
}

Record RecordDefaults::character(const QString &bookId)
{
    return forBook(Tables::characters, Stamps::CreatedAndUpdated, bookId);
}

Record RecordDefaults::platform(const QString &bookId)
{
    return forBook(Tables::platforms, Stamps::UpdatedOnly, bookId);
}

Record RecordDefaults::ability(const QString &bookId)
{
    return forBook(Tables::abilities, Stamps::UpdatedOnly, bookId);
}

Record RecordDefaults::item(const QString &bookId)
{
    return forBook(Tables::items, Stamps::UpdatedOnly, bookId);
}

Record RecordDefaults::withDefaults(const QString &table, const Record &stored)
{
    // Works on a copy, so the caller's record is untouched. A value that is not an object, such as
    // the discarded one from parseRecord(), goes back as it is, since fields cannot be added to
    // it.
    Record record = stored;
    if (!record.is_object())
        return record;
    const json defaults = fieldsOf(table);
    for (const auto &[field, value] : defaults.items()) {
        // Presence decides, not content: a stored null or empty text stays. Only the top level is
        // looked at, so a chapter whose tags object lacks events does not get that list. The id
        // and timestamps are not among the defaults and are never made up here.
        if (!record.contains(field))
            record[field] = value;
    }
    return record;
}

} // namespace tessaly
