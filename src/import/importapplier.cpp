/*
 * Turns one import suggestion into at most one stored record. applyByDestination follows the
 * choice made on the card, while applyByTarget follows the suggestion's own target and can update
 * the duplicate it was matched with. Both hand over to a helper that starts from a default record
 * or a loaded one, fills in its fields and passes it to write, which stores it and builds the
 * outcome. A helper that changes a loaded record also passes on an untouched copy as the previous
 * state. Word counts and update times must be set before write, which stores the record as given.
 */
#include "import/importapplier.h"

#include "import/importextraction.h"
#include "store/clock.h"
#include "store/database.h"
#include "store/recorddefaults.h"
#include "store/tablenames.h"
#include "writing/legacytext.h"
#include "writing/wordcount.h"

namespace tessaly {

namespace {

// Serves both as the act passed to the defaults and as the last part of the stored act's key, so
// changing it would leave existing opening notes behind.
const QString kOpeningAct = QStringLiteral("opening");
const QString kReferenceTag = QStringLiteral("ai-reference");

// The non-empty parts with a blank line between them.
QString joined(const QStringList &parts)
{
    // Dropping empty parts first keeps stray blank lines out: "", "A" and "B" give "A", a blank
    // line, then "B".
    QStringList kept;
    for (const QString &part : parts) {
        if (!part.isEmpty())
            kept.append(part);
    }
    return kept.join(QStringLiteral("\n\n"));
}

// Keeps the order of the first list and appends only what it lacks, comparing exactly. The check
// runs against the growing list, so A, B plus B, C, C gives A, B, C.
QStringList withoutRepeats(QStringList list, const QStringList &more)
{
    for (const QString &entry : more) {
        if (!list.contains(entry))
            list.append(entry);
    }
    return list;
}

// Counts on the HTML form, so plain and rich chapters go through the same tally.
int chapterWords(const QString &content)
{
    return tallyChapterHtml(storedContentToHtml(content)).words;
}

// Rich-text chapters take the text as paragraphs of their own, plain ones as plain text.
QString appendedContent(const QString &current, const QString &added)
{
    // The format of the chapter decides, not that of the added text, so a chapter does not end up
    // half markup and half plain lines.
    if (containsMarkup(current))
        return current + legacyTextToHtml(added);
    return joined({current, added});
}

// Changes the record in memory only, so it has to run before write.
void stamp(Record &record)
{
    record["updatedAt"] = toUtf8(Clock::nowIso());
}

// Replaces both lists outright, which suits the fresh records it is used on; worldByTarget merges
// its links instead.
void setLinks(Record &record, const ImportSuggestion &suggestion)
{
    record["linkedCharacterIds"] = textList(suggestion.linkedCharacterIds);
    record["linkedChapterIds"] = textList(suggestion.linkedChapterIds);
}

// Nothing has been stored at this point: written stays false, and the failure text alone makes
// ok() false.
ApplyOutcome missing(const char *failure)
{
    ApplyOutcome outcome;
    outcome.failure = QString::fromLatin1(failure);
    return outcome;
}

} // namespace

// The database is held by reference and must outlive the applier; the book id and the note are
// copied.
ImportApplier::ImportApplier(Database &db, const QString &bookId, const QString &generatedNote)
    : m_db(db)
    , m_bookId(bookId)
    , m_generatedNote(generatedNote)
{}

// Expects a choice that passes ImportChoice::isComplete: names are trimmed here, but a blank one
// is not turned away.
ApplyOutcome ImportApplier::applyByDestination(const ImportSuggestion &suggestion, const ImportChoice &choice)
{
    const QString &destination = choice.destination;
    if (destination == QLatin1String("chapter")) {
        if (choice.chapterMode == QLatin1String("append"))
            return appendToChapter(suggestion, choice.chapterId);
        return newChapter(choice.chapterTitle.trimmed(), suggestion.content, suggestion.summary);
    }
    if (destination == QLatin1String("character")) {
        if (choice.characterMode == QLatin1String("update"))
            return updateCharacter(suggestion, choice);
        return newCharacter(suggestion, choice.characterName.trimmed());
    }
    if (destination == QLatin1String("worldBuilding"))
        return worldEntry(suggestion, choice);
    if (destination == QLatin1String("storyStructure"))
        return storyStructure(suggestion);
    // The fixed tag goes in front of the chosen ones and the note is pinned, which is what sets a
    // reference apart from an idea.
    if (destination == QLatin1String("aiReference"))
        return note(suggestion, QStringList{kReferenceTag} + choice.refTags, true, suggestion.content);
    if (destination == QLatin1String("ideas"))
        return note(suggestion, suggestion.tags, false, suggestion.content);
    // A skip, or a destination not handled above, gives the default outcome: nothing written and
    // no failure set.
    return {};
}

ApplyOutcome ImportApplier::applyByTarget(const ImportSuggestion &suggestion, How how)
{
    if (how == How::Skip)
        return {};
    // The flag only permits an update. Whether one happens is settled in existing, which also
    // needs a duplicate that can still be loaded.
    const bool update = how == How::Update;
    if (suggestion.target == QLatin1String("chapter"))
        return chapterByTarget(suggestion, update);
    if (suggestion.target == QLatin1String("character"))
        return characterByTarget(suggestion, update);
    if (suggestion.target == QLatin1String("world"))
        return worldByTarget(suggestion, update);
    if (suggestion.target == QLatin1String("item"))
        return itemByTarget(suggestion, update);
    // Any other target becomes a new note, even under Update. The empty second part drops out,
    // leaving the content followed by the generated note.
    return note(suggestion, suggestion.tags, false, withNote(suggestion.content, {}));
}

ApplyOutcome ImportApplier::appendToChapter(const ImportSuggestion &suggestion, const QString &chapterId)
{
    // An empty id is not looked up at all and ends in the same failure as an id with no record.
    std::optional<Record> chapter =
        chapterId.isEmpty() ? std::nullopt : m_db.get(Tables::chapters, chapterId);
    if (!chapter)
        return missing("missing_chapter");
    // The copy must be taken before the first change, or the outcome would offer the changed
    // chapter as the state to go back to.
    const Record before = *chapter;
    const QString content = appendedContent(textField(*chapter, "content"), suggestion.content);
    (*chapter)["content"] = toUtf8(content);
    // A summary that is already there is kept; the suggestion's only fills a gap.
    if (textField(*chapter, "summary").isEmpty())
        (*chapter)["summary"] = toUtf8(suggestion.summary);
    (*chapter)["wordCount"] = chapterWords(content);
    stamp(*chapter);
    return write(Tables::chapters, *chapter, textField(*chapter, "title"), before);
}

ApplyOutcome ImportApplier::newChapter(const QString &title, const QString &content, const QString &summary)
{
    // The count is taken before the new chapter is stored, so a book with three chapters passes 3
    // for its fourth.
    Record chapter = RecordDefaults::chapter(m_bookId, int(chapterCount()));
    chapter["title"] = toUtf8(title);
    chapter["content"] = toUtf8(content);
    chapter["summary"] = toUtf8(summary);
    chapter["wordCount"] = chapterWords(content);
    return write(Tables::chapters, chapter, title, std::nullopt);
}

// Loads the character first in every case, so that an ability is not attached to a character that
// is gone. The "abilitiesItems" section then adds an ability record and leaves the character as it
// was; every other section appends the text to the backstory.
ApplyOutcome ImportApplier::updateCharacter(const ImportSuggestion &suggestion, const ImportChoice &choice)
{
    std::optional<Record> character =
        choice.characterId.isEmpty() ? std::nullopt : m_db.get(Tables::characters, choice.characterId);
    if (!character)
        return missing("missing_character");
    const QString name = textField(*character, "name");
    if (choice.characterSection == QLatin1String("abilitiesItems")) {
        Record ability = RecordDefaults::ability(m_bookId);
        ability["name"] = toUtf8(suggestion.title);
        ability["characterId"] = toUtf8(choice.characterId);
        ability["description"] = toUtf8(suggestion.content);
        // The outcome carries the character's name but the ability's table and id, and counts as
        // new because no earlier record is passed.
        return write(Tables::abilities, ability, name, std::nullopt);
    }
    const Record before = *character;
    (*character)["backstory"] = toUtf8(joined({textField(*character, "backstory"), suggestion.content}));
    stamp(*character);
    return write(Tables::characters, *character, name, before);
}

ApplyOutcome ImportApplier::newCharacter(const ImportSuggestion &suggestion, const QString &name)
{
    Record character = RecordDefaults::character(m_bookId);
    character["name"] = toUtf8(name);
    character["backstory"] = toUtf8(suggestion.content);
    // The suggestion's tags become the aliases, matching addCharacters, which puts the extracted
    // aliases into the tags.
    character["aliases"] = textList(suggestion.tags);
    character["chapterIds"] = textList(suggestion.linkedChapterIds);
    return write(Tables::characters, character, name, std::nullopt);
}

ApplyOutcome ImportApplier::worldEntry(const ImportSuggestion &suggestion, const ImportChoice &choice)
{
    // The kind comes from the choice, which may differ from the one the suggestion started with.
    Record entry = RecordDefaults::worldEntry(m_bookId, choice.worldKind);
    const QString name = choice.worldEntryName.trimmed();
    entry["name"] = toUtf8(name);
    entry["description"] = toUtf8(suggestion.content);
    setLinks(entry, suggestion);
    return write(Tables::worldEntries, entry, name, std::nullopt);
}

ApplyOutcome ImportApplier::storyStructure(const ImportSuggestion &suggestion)
{
    // A book "b1" gives the key "b1-opening". This has to agree with the id that
    // RecordDefaults::storyAct assigns, or the next import would not find the act and would start
    // a new one.
    const QString key = m_bookId + QLatin1Char('-') + kOpeningAct;
    const std::optional<Record> before = m_db.get(Tables::storyActs, key);
    Record act = before.value_or(RecordDefaults::storyAct(m_bookId, kOpeningAct));
    // Appends to the notes, so earlier imports stay: notes "Old", title "T" and content "C" give
    // "Old", a blank line, "T", then "C" on the next line.
    act["notes"] =
        toUtf8(joined({textField(act, "notes"), suggestion.title + QLatin1Char('\n') + suggestion.content}));
    stamp(act);
    // The name is left empty although a record is written, so tell this outcome from a skip by
    // written, not by the name.
    return write(Tables::storyActs, act, QString(), before);
}

// Makes a new record on each call. The content is a separate argument because applyByTarget adds
// the generated note to it and applyByDestination does not.
ApplyOutcome ImportApplier::note(const ImportSuggestion &suggestion, const QStringList &tags, bool pinned,
                                 const QString &content)
{
    Record note = RecordDefaults::note(m_bookId);
    note["title"] = toUtf8(suggestion.title);
    note["content"] = toUtf8(content);
    note["tags"] = textList(tags);
    note["pinned"] = pinned;
    note["sourceName"] = toUtf8(suggestion.sourceName);
    setLinks(note, suggestion);
    return write(Tables::notes, note, suggestion.title, std::nullopt);
}

// Overwrites the title and summary of an existing chapter and replaces its content, unlike
// appendToChapter, which extends the content. Fields not set here keep their stored values.
ApplyOutcome ImportApplier::chapterByTarget(const ImportSuggestion &suggestion, bool update)
{
    const std::optional<Record> base = existing(Tables::chapters, suggestion, update);
    // The argument of value_or is evaluated even when a base exists, so the count query runs on
    // updates too.
    Record chapter = base.value_or(RecordDefaults::chapter(m_bookId, int(chapterCount())));
    // An empty suggestion must not wipe the text of the chapter being updated.
    const QString content = suggestion.content.isEmpty() ? textField(chapter, "content") : suggestion.content;
    chapter["title"] = toUtf8(suggestion.title);
    chapter["content"] = toUtf8(content);
    chapter["summary"] = toUtf8(suggestion.summary);
    chapter["wordCount"] = chapterWords(content);
    QStringList names;
    // Ids whose character can no longer be loaded are passed over, so the names may be fewer than
    // the ids.
    for (const QString &id : suggestion.linkedCharacterIds) {
        if (const std::optional<Record> character = m_db.get(Tables::characters, id))
            names.append(textField(*character, "name"));
    }
    // Indexing a missing key creates a null, and a value of another type may not accept a text
    // key, so anything but an object is replaced first. An existing object keeps its other keys.
    if (!chapter["tags"].is_object())
        chapter["tags"] = Record::object();
    chapter["tags"]["characters"] = textList(names);
    chapter["sourceMeta"] = Record{{"type", "import"},
                                   {"parser", "import-center"},
                                   {"importedAt", toUtf8(Clock::nowIso())},
                                   {"fileName", toUtf8(suggestion.sourceName)}};
    stamp(chapter);
    return write(Tables::chapters, chapter, suggestion.title, base);
}

ApplyOutcome ImportApplier::characterByTarget(const ImportSuggestion &suggestion, bool update)
{
    const std::optional<Record> base = existing(Tables::characters, suggestion, update);
    Record character = base.value_or(RecordDefaults::character(m_bookId));
    // The title may be a whole phrase, so the name is shortened here again; on an update it
    // replaces the stored name.
    const QString name = pickShortName(suggestion.title, suggestion.content, suggestion.tags);
    character["name"] = toUtf8(name);
    // Role and faction are replaced only by a filled value, so a suggestion without them leaves
    // the stored or default ones alone.
    if (!suggestion.role.isEmpty())
        character["role"] = toUtf8(suggestion.role);
    if (!suggestion.faction.isEmpty())
        character["faction"] = toUtf8(suggestion.faction);
    character["backstory"] = toUtf8(withNote(textField(character, "backstory"), suggestion.content));
    // Merged rather than replaced, so aliases and chapters already on the character survive an
    // update.
    character["aliases"] = textList(withoutRepeats(textListField(character, "aliases"), suggestion.tags));
    character["chapterIds"] =
        textList(withoutRepeats(textListField(character, "chapterIds"), suggestion.linkedChapterIds));
    stamp(character);
    return write(Tables::characters, character, name, base);
}

ApplyOutcome ImportApplier::worldByTarget(const ImportSuggestion &suggestion, bool update)
{
    const std::optional<Record> base = existing(Tables::worldEntries, suggestion, update);
    const QString kind = suggestion.worldKind.isEmpty() ? QStringLiteral("custom") : suggestion.worldKind;
    Record entry = base.value_or(RecordDefaults::worldEntry(m_bookId, kind));
    // Set again after the defaults because a loaded entry still carries its old kind.
    entry["kind"] = toUtf8(kind);
    entry["customCategory"] = toUtf8(suggestion.customCategory);
    entry["name"] = toUtf8(suggestion.title);
    entry["description"] = toUtf8(withNote(textField(entry, "description"), suggestion.content));
    entry["tags"] = textList(withoutRepeats(textListField(entry, "tags"), suggestion.tags));
    entry["linkedCharacterIds"] =
        textList(withoutRepeats(textListField(entry, "linkedCharacterIds"), suggestion.linkedCharacterIds));
    entry["linkedChapterIds"] =
        textList(withoutRepeats(textListField(entry, "linkedChapterIds"), suggestion.linkedChapterIds));
    stamp(entry);
    return write(Tables::worldEntries, entry, suggestion.title, base);
}

// Finds the owner by exact name or alias among the book's characters, and falls back on the first
// linked character. The owner is written on each call, so an update that finds neither sets it to
// null.
ApplyOutcome ImportApplier::itemByTarget(const ImportSuggestion &suggestion, bool update)
{
    const std::optional<Record> base = existing(Tables::items, suggestion, update);
    Record item = base.value_or(RecordDefaults::item(m_bookId));
    QString owner;
    const QString ownerName = suggestion.ownerName.trimmed();
    // Without this check an empty owner name would match a character whose own name is empty.
    if (!ownerName.isEmpty()) {
        for (const Record &character :
             m_db.where(Tables::characters, QStringLiteral("bookId"), toUtf8(m_bookId))) {
            if (textField(character, "name") == ownerName ||
                textListField(character, "aliases").contains(ownerName)) {
                owner = textField(character, "id");
                // The first match wins when several characters share a name or alias.
                break;
            }
        }
    }
    if (owner.isEmpty())
        owner = suggestion.linkedCharacterIds.value(0);
    item["name"] = toUtf8(suggestion.title);
    // No owner is stored as null rather than as an empty id.
    item["ownerCharacterId"] = owner.isEmpty() ? Record(nullptr) : Record(toUtf8(owner));
    if (!suggestion.itemType.isEmpty())
        item["type"] = toUtf8(suggestion.itemType);
    item["effect"] = toUtf8(withNote(textField(item, "effect"), suggestion.content));
    stamp(item);
    return write(Tables::items, item, suggestion.title, base);
}

// The id is looked up in the table the caller names, so the duplicate must be of the same kind as
// the target. With no record returned, the callers fall back on defaults, and an Update then
// creates a new record.
std::optional<Record> ImportApplier::existing(const QString &table, const ImportSuggestion &suggestion,
                                              bool update) const
{
    if (!update || !suggestion.duplicate)
        return std::nullopt;
    return m_db.get(table, suggestion.duplicate->id);
}

// The one place that stores anything. The record must already hold its id, which is copied into
// the outcome.
ApplyOutcome ImportApplier::write(const QString &table, const Record &record, const QString &name,
                                  const std::optional<Record> &previous)
{
    ApplyOutcome outcome;
    outcome.result = m_db.put(table, record);
    outcome.name = name;
    outcome.table = table;
    outcome.id = textField(record, "id");
    outcome.written = outcome.result.ok();
    // Says that an earlier record was given, not that the write succeeded; check written for that.
    outcome.updated = previous.has_value();
    outcome.previous = previous;
    return outcome;
}

qint64 ImportApplier::chapterCount() const
{
    const QList<QVariantList> rows =
        m_db.select(QStringLiteral("SELECT count(*) FROM chapters WHERE bookId = ?"), {m_bookId});
    return rows.isEmpty() ? 0 : rows.first().value(0).toLongLong();
}

// Puts the generated note last. Updating a text "A" with "B" gives "A", "B" and the note, a blank
// line between each; a note already inside "A" stays where it is.
QString ImportApplier::withNote(const QString &base, const QString &content) const
{
    return joined({base, content, m_generatedNote});
}

} // namespace tessaly
