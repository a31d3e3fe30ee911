/*
 * Keeps the structure of the current book in memory for display and hands out the working copies
 * through which it is edited. Live queries and record sessions reread the store, replace the
 * cached acts, arcs, chapters and tags, and emit signals when something shown has changed. Edits
 * take the other way: a WorkingCopy saves its draft, and its saved signal puts the stored record
 * back into the cache or the owning session. Everything hangs on m_bookId, so setBook drops the
 * old copies before it switches and rereads.
 */
#include "storybible/structuresession.h"

#include "app/choicetable.h"
#include "app/workingcopy.h"
#include "store/backgroundconnection.h"
#include "store/chaptersummary.h"
#include "store/clock.h"
#include "store/database.h"
#include "store/livequery.h"
#include "store/readquery.h"
#include "store/recorddefaults.h"
#include "store/tablenames.h"
#include "storybible/storychoices.h"
#include "storybible/structureanswers.h"

#include <algorithm>

namespace tessaly {

namespace {

// The chapter tags the timeline reads, in chapter order, without parsing the chapters whole.
constexpr std::string_view kTagsSql =
    "SELECT json_extract(doc, '$.tags.characters'), json_extract(doc, '$.tags.locations[0]') FROM chapters "
    "WHERE bookId = ? ORDER BY sortOrder, createdAt";

constexpr std::string_view kOutlineSql = "SELECT title, json_extract(doc, '$.summary') FROM chapters WHERE "
                                         "bookId = ? ORDER BY sortOrder, createdAt";

QString copyKey(const QString &table, const QString &key)
{
    return table + QLatin1Char('/') + key;
}

// The defaults are laid down first, so the id, book, type and time set afterwards win over them.
Record conflictOf(const QString &bookId, const QString &type)
{
    Record conflict = RecordDefaults::withDefaults(Tables::conflicts, Record::object());
    conflict["id"] = toUtf8(newRecordId());
    conflict["bookId"] = toUtf8(bookId);
    conflict["type"] = toUtf8(type);
    conflict["updatedAt"] = toUtf8(Clock::nowIso());
    return conflict;
}

} // namespace

// Lists with plain rows get a RecordSession through list(); acts, arcs and chapters get a bare
// LiveQuery because they are cached here in shapes of their own.
StructureSession::StructureSession(Database &db, QObject *parent)
    : QObject(parent)
    , m_db(db)
{
    const QStringList texts{QStringLiteral("description"), QStringLiteral("status")};
    m_foreshadowing = list(Tables::foreshadowing, texts + QStringList{QStringLiteral("revealChapterId")},
                           &StructureSession::foreshadowingChanged);
    m_conflicts = list(Tables::conflicts,
                       {QStringLiteral("title"), QStringLiteral("description"), QStringLiteral("type"),
                        QStringLiteral("status")},
                       &StructureSession::conflictsChanged);
    m_contradictions = list(Tables::plotContradictions,
                            texts + QStringList{QStringLiteral("severity"), QStringLiteral("suggestion")},
                            &StructureSession::contradictionsChanged);
    m_characters = list(Tables::characters, {QStringLiteral("name")}, &StructureSession::castChanged);
    m_actQuery = new LiveQuery(
        db, {Tables::storyActs}, [this] { readActs(); }, this);
    m_arcQuery = new LiveQuery(
        db, {Tables::characterArcs}, [this] { readArcs(); }, this);
    m_chapterQuery = new LiveQuery(
        db, {Tables::chapters}, [this] { readChapters(); }, this);
    // Names are one half of the timeline and tags the other, so a change of characters recomputes
    // the alerts from the tags already held.
    connect(m_characters, &RecordSession::rowsChanged, this, &StructureSession::readTimeline);
}

// Defined here, where BackgroundConnection is a complete type, which deleting m_reader requires.
StructureSession::~StructureSession() = default;

// Each list reports its own change through the given signal and also presenceChanged, as its first
// or last row can show or hide the panels.
RecordSession *StructureSession::list(const QString &table, const QStringList &fields,
                                      void (StructureSession::*changed)())
{
    auto *session = new RecordSession(m_db, {table, fields}, this);
    connect(session, &RecordSession::rowsChanged, this, changed);
    connect(session, &RecordSession::rowsChanged, this, &StructureSession::presenceChanged);
    return session;
}

QList<LiveQuery *> StructureSession::queries() const
{
    return {m_foreshadowing->query(),
            m_conflicts->query(),
            m_contradictions->query(),
            m_characters->query(),
            m_actQuery,
            m_arcQuery,
            m_chapterQuery};
}

// The order matters: the copies are left while m_bookId still names their book, and m_bookId is
// set before the refreshes because the read functions take the book from it. Setting the same book
// again returns early and keeps the open copies.
void StructureSession::setBook(const std::optional<QString> &bookId)
{
    if (bookId == m_bookId)
        return;
    dropCopies();
    m_bookId = bookId;
    for (RecordSession *session : {m_foreshadowing, m_conflicts, m_contradictions, m_characters})
        session->setBook(bookId);
    for (LiveQuery *query : {m_actQuery, m_arcQuery, m_chapterQuery})
        query->refresh();
}

// The rule is remembered as well as applied, so copies made later by copyOf start with it.
void StructureSession::setSaveRule(const SaveRule &rule)
{
    m_rule = rule;
    for (WorkingCopy *copy : std::as_const(m_copies))
        copy->setRule(rule);
}

StructurePresence StructureSession::presence() const
{
    StructurePresence presence;
    presence.acts = !m_acts.isEmpty();
    presence.foreshadowing = !foreshadowing().empty();
    presence.conflicts = !conflicts().empty();
    presence.contradictions = !contradictions().empty();
    // An arc record alone does not count; at least one of its stages must hold more than blanks.
    presence.writtenArc = std::any_of(m_arcs.begin(), m_arcs.end(), arcHasContent);
    return presence;
}

std::vector<Record> StructureSession::outlineChapters() const
{
    std::vector<Record> chapters;
    if (!m_bookId)
        return chapters;
    ReadQuery rows(m_db, kOutlineSql, {*m_bookId});
    while (rows.next()) {
        Record chapter = Record::object();
        chapter["title"] = toUtf8(rows.text(0));
        chapter["summary"] = toUtf8(rows.isNull(1) ? QString() : rows.text(1));
        chapters.push_back(std::move(chapter));
    }
    return chapters;
}

// Without a book the map stays empty, which clears what the previous book left. Comparing before
// assigning keeps a reread that finds nothing new from emitting signals.
void StructureSession::readActs()
{
    QHash<QString, Record> acts;
    if (m_bookId) {
        for (const ChoiceTable::Choice &act : storyActs().choices())
            if (std::optional<Record> stored = m_db.get(Tables::storyActs, storyActId(*m_bookId, act.value)))
                acts.insert(act.value, std::move(*stored));
    }
    if (acts == m_acts)
        return;
    m_acts = std::move(acts);
    Q_EMIT actsChanged();
    Q_EMIT presenceChanged();
}

void StructureSession::readArcs()
{
    QHash<QString, Record> arcs;
    if (m_bookId) {
        // Of several arcs of one character, the first found is its arc.
        for (Record &arc : m_db.where(Tables::characterArcs, QStringLiteral("bookId"), toUtf8(*m_bookId)))
            if (const QString character = textField(arc, "characterId"); !arcs.contains(character))
                arcs.insert(character, std::move(arc));
    }
    if (arcs == m_arcs)
        return;
    m_arcs = std::move(arcs);
    Q_EMIT castChanged();
    Q_EMIT presenceChanged();
}

void StructureSession::readChapters()
{
    std::vector<Chapter> chapters;
    if (m_bookId) {
        for (const ChapterSummary &chapter : ChapterSummary::listOfBook(m_db, *m_bookId))
            chapters.push_back({chapter.id, chapter.title});
    }
    // The sizes are compared first because this form of std::equal would run past the end of a
    // shorter m_chapters. The comparison also has to come before the move below.
    const bool changed =
        chapters.size() != m_chapters.size() ||
        !std::equal(chapters.begin(), chapters.end(), m_chapters.begin(),
                    [](const Chapter &a, const Chapter &b) { return a.id == b.id && a.title == b.title; });
    m_chapters = std::move(chapters);
    if (changed)
        Q_EMIT chaptersChanged();
    // Runs even when ids and titles are unchanged, since an edit may have touched only the tags.
    readTags();
}

// Takes the database as a parameter and uses no session state, so it can run on the background
// connection as well as on m_db.
std::vector<ChapterTags> StructureSession::chapterTags(const Database &db, const QString &bookId)
{
    std::vector<ChapterTags> chapters;
    ReadQuery rows(db, kTagsSql, {bookId});
    while (rows.next()) {
        // Parsing is told not to throw: text that is not valid JSON gives a value that is no
        // array, and the chapter is kept with no names.
        const Record names = Record::parse(rows.textView(0), nullptr, false);
        ChapterTags tags;
        if (names.is_array())
            for (const Record &name : names)
                if (name.is_string())
                    tags.characters.append(fromUtf8(name.get_ref<const std::string &>()));
        tags.firstLocation = rows.isNull(1) ? QString() : rows.text(1);
        chapters.push_back(std::move(tags));
    }
    return chapters;
}

void StructureSession::readTags()
{
    // Each read takes the next number, and take drops a result whose number is no longer the
    // latest. If read 1 finishes after read 2 has started, m_tagReads is 2 and its tags are
    // ignored. Clearing the book also counts up, so a late result cannot bring the old book's tags
    // back.
    const quint64 generation = ++m_tagReads;
    const auto take = [this, generation](std::vector<ChapterTags> tags) {
        if (generation != m_tagReads)
            return; // a newer read is on its way
        m_tags = std::move(tags);
        readTimeline();
    };
    if (!m_bookId) {
        take({});
        return;
    }
    // Every chapter's tags sit inside its whole document: a long book's are read off the
    // interface thread. A workspace without a file (tests in memory) is read here.
    if (m_db.path().isEmpty()) {
        take(chapterTags(m_db, *m_bookId));
        return;
    }
    // The connection is opened at the first need and kept for later reads.
    if (!m_reader)
        m_reader = std::make_unique<BackgroundConnection>(m_db.path(), BackgroundConnection::Access::Read);
    // The book id is copied into the task because m_bookId may change while it runs. Passing this
    // to then() brings take back to the session's own thread, where m_tags may be touched.
    m_reader
        ->run<std::vector<ChapterTags>>([book = *m_bookId](Database &db) { return chapterTags(db, book); })
        .then(this, take);
}

// Reached from both the character rows and the tags, so it may run twice for one change; the
// comparison keeps the second run silent.
void StructureSession::readTimeline()
{
    std::vector<TimelineAlert> alerts = tessaly::timelineAlerts(characters(), m_tags);
    if (alerts == m_alerts)
        return;
    m_alerts = std::move(alerts);
    Q_EMIT timelineChanged();
}

// There is one copy per table and key, so two fields editing the same record share a draft. When
// the copy exists already, the seed passed in is ignored.
WorkingCopy *StructureSession::copyOf(const QString &table, const QString &key, const Record &seed,
                                      RecordSession *owner)
{
    const QString id = copyKey(table, key);
    if (WorkingCopy *copy = m_copies.value(id))
        return copy;
    WorkingCopy::Settings settings{table, key, m_rule};
    // Without an owning session the copy belongs to an act or an arc, and the table decides which
    // query that is.
    LiveQuery *ownerQuery = owner ? owner->query() : table == Tables::storyActs ? m_actQuery : m_arcQuery;
    settings.ownerQueries = {ownerQuery};
    auto *copy = new WorkingCopy(m_db, settings, this);
    connect(copy, &WorkingCopy::saved, this, [this, copy, owner] {
        if (owner)
            owner->showStored(copy->stored());
        else
            showStored(copy->stored());
    });
    connect(copy, &WorkingCopy::saveFailed, this, &StructureSession::saveFailed);
    // A copy requested between leave() and enter() has to start in the same left state as the
    // others.
    if (m_asleep)
        copy->leave();
    m_copies.insert(id, copy);
    m_seeds.insert(copy, seed);
    return copy;
}

// Puts a saved act or arc straight into the cache, telling the two apart by the "act" field. A
// later readActs or readArcs that finds the same records then emits nothing.
void StructureSession::showStored(const Record &record)
{
    const bool act = record.contains("act");
    QHash<QString, Record> &shown = act ? m_acts : m_arcs;
    const QString key = textField(record, act ? "act" : "characterId");
    if (shown.value(key) == record)
        return;
    const bool came = !shown.contains(key);
    shown.insert(key, record);
    // The fields already show what was typed; only a new act changes what the panels show.
    if (act && came)
        Q_EMIT actsChanged();
    // Sent for arcs too, since a save can fill or blank the last written stage and so change
    // writtenArc.
    Q_EMIT presenceChanged();
}

// The empty seed fits because these rows are created by the add functions before they are edited.
// A table other than foreshadowing or conflicts is taken as contradictions.
WorkingCopy *StructureSession::recordCopy(const QString &table, const QString &id)
{
    RecordSession *owner = table == Tables::foreshadowing ? m_foreshadowing
                           : table == Tables::conflicts   ? m_conflicts
                                                          : m_contradictions;
    return copyOf(table, id, Record::object(), owner);
}

// The act's id is derived from the book, so asking again leads to the same copy even before the
// act is stored.
WorkingCopy *StructureSession::actCopy(const QString &act)
{
    if (!m_bookId)
        return nullptr;
    return copyOf(Tables::storyActs, storyActId(*m_bookId, act), RecordDefaults::storyAct(*m_bookId, act),
                  nullptr);
}

// A stored arc is edited under its own id. Otherwise an unsaved copy is looked for by the
// characterId in its seed, and only then is a new arc seeded. After the first save showStored puts
// the arc in m_arcs, and the next call reaches the same copy through its id.
WorkingCopy *StructureSession::arcCopy(const QString &characterId)
{
    if (!m_bookId)
        return nullptr;
    const auto stored = m_arcs.constFind(characterId);
    if (stored != m_arcs.constEnd())
        return copyOf(Tables::characterArcs, textField(*stored, "id"), Record::object(), nullptr);
    // One new arc per character however often its row is built before the first change.
    for (WorkingCopy *copy : std::as_const(m_copies)) {
        const Record seed = m_seeds.value(copy, Record::object());
        if (textField(seed, "characterId") == characterId && copy->key() == textField(seed, "id"))
            return copy;
    }
    const Record seed = RecordDefaults::characterArc(*m_bookId, characterId);
    return copyOf(Tables::characterArcs, textField(seed, "id"), seed, nullptr);
}

// Fills the draft only when nothing is stored and nothing has been typed, so defaults never
// overwrite existing text.
void StructureSession::seed(const WorkingCopy *copy, Record &draft) const
{
    if (copy && !copy->exists() && draft.empty())
        draft = m_seeds.value(copy, Record::object());
}

void StructureSession::edit(WorkingCopy *copy, const std::function<void(Record &)> &change)
{
    if (!copy)
        return;
    // Seeding comes before the change, so the first keystroke in a new act or arc lands in a full
    // record with its id and book.
    copy->edit([&](Record &draft) {
        seed(copy, draft);
        change(draft);
    });
}

// Saves at once instead of leaving the moment to the save rule. A null copy changes nothing and
// gives a default result.
StoreResult StructureSession::editNow(WorkingCopy *copy, const std::function<void(Record &)> &change)
{
    edit(copy, change);
    return copy ? copy->save() : StoreResult{};
}

RecordSession::Created StructureSession::addForeshadowing()
{
    if (!m_bookId)
        return {};
    // The record is built here, so its id can be returned beside the store result and the caller
    // can find the new row.
    const Record record = RecordDefaults::foreshadowing(*m_bookId);
    return {m_foreshadowing->createMany({{{Tables::foreshadowing, record}}}), textField(record, "id")};
}

RecordSession::Created StructureSession::addConflict(const QString &type)
{
    if (!m_bookId)
        return {};
    const Record record = conflictOf(*m_bookId, type);
    return {m_conflicts->createMany({{{Tables::conflicts, record}}}), textField(record, "id")};
}

RecordSession::Created StructureSession::addContradiction()
{
    if (!m_bookId)
        return {};
    const Record record = StructureAnswers::newContradiction(*m_bookId);
    return {m_contradictions->createMany({{{Tables::plotContradictions, record}}}), textField(record, "id")};
}

// An act already stored keeps its contents and gets a new updatedAt. For a new one the empty
// change still matters, because edit() seeds the draft before calling it.
StoreResult StructureSession::addStructureNode(const QString &act)
{
    WorkingCopy *copy = actCopy(act);
    if (!copy)
        return {};
    if (copy->exists())
        return editNow(copy, [](Record &record) { record["updatedAt"] = toUtf8(Clock::nowIso()); });
    // The record is stored as it stands, created from its defaults.
    edit(copy, [](Record &) {});
    return copy->save();
}

// Goes through all copies even after one fails, and returns the first failure.
StoreResult StructureSession::leave()
{
    m_asleep = true;
    StoreResult first;
    for (WorkingCopy *copy : std::as_const(m_copies)) {
        const StoreResult result = copy->leave();
        if (first.ok() && !result.ok())
            first = result;
    }
    return first;
}

void StructureSession::enter()
{
    m_asleep = false;
    for (WorkingCopy *copy : std::as_const(m_copies))
        copy->enter();
}

// The copies are left before they are deleted. The seeds are keyed by copy pointer and must go
// with them, or a new copy at a reused address could find an old seed. leave() has set m_asleep,
// so it is cleared for the next book's copies.
void StructureSession::dropCopies()
{
    leave();
    qDeleteAll(m_copies);
    m_copies.clear();
    m_seeds.clear();
    m_asleep = false;
}

} // namespace tessaly
