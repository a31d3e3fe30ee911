/*
 * Keeps the list of a book's world entries in step with the one entry open for editing. m_list
 * holds the rows and the selection; its signals lead to openShown, which replaces the working copy
 * m_open when another entry is to be shown. Edits go to that copy, and a save it reports comes
 * back through showOwnSave into the list and the cached descriptions. A pending edit is stored
 * before its copy is replaced, and if that fails the old entry stays open as long as it exists.
 */
#include "storybible/worldsession.h"

#include "app/downscaledimage.h"
#include "store/clock.h"
#include "store/database.h"
#include "store/deletions.h"
#include "store/livequery.h"
#include "store/recorddefaults.h"
#include "store/tablenames.h"

namespace tessaly {

namespace {

RecordSession::Config listConfig(const WorldFilter &filter)
{
    RecordSession::Config config;
    config.table = Tables::worldEntries;
    config.listFields = {QStringLiteral("kind"),        QStringLiteral("customCategory"),
                         QStringLiteral("name"),        QStringLiteral("tags"),
                         QStringLiteral("description"), QStringLiteral("linkedCharacterIds"),
                         QStringLiteral("eventTitle"),  QStringLiteral("timelineDate"),
                         QStringLiteral("timelineEra"), QStringLiteral("updatedAt")};
    // The reference is to the session's m_filter, so a new entry gets the kind viewed when it is
    // created, not when this config was made. The filter must outlive the config.
    config.newRecords = [&filter](const QString &bookId) {
        Deletions::Snapshot records;
        records.records.push_back({Tables::worldEntries, RecordDefaults::worldEntry(bookId, filter.kind)});
        return records;
    };
    config.remove = [](Database &db, const QString &id) {
        return Deletions::Deleted{Deletions::deleteWorldEntry(db, id), {}};
    };
    config.listOrder = &changedLater;
    // With nothing selected, shownWorldEntry supplies the first listed entry instead.
    config.selectsFirst = false;
    return config;
}

StoreResult nothingShown()
{
    return {StoreError::InvalidRecord, QStringLiteral("no world entry shown")};
}

bool addsToLinkedCharacters(std::string_view field)
{
    return field == "notableCharacterIds" || field == "memberCharacterIds";
}

} // namespace

WorldSession::WorldSession(Database &db, QObject *parent)
    : QObject(parent)
    , m_db(db)
    , m_list(new RecordSession(db, listConfig(m_filter), this))
{
    // Set before the connections, so this first filtering does not reach the slots below.
    m_list->setFilter([this](const Record &entry) { return passes(entry); });
    // openShown runs first, so that receivers of listChanged find the matching entry open.
    connect(m_list, &RecordSession::rowsChanged, this, [this] {
        openShown();
        Q_EMIT listChanged();
    });
    connect(m_list, &RecordSession::selectionChanged, this, &WorldSession::openShown);
}

WorldSession::~WorldSession() = default;

LiveQuery *WorldSession::query() const
{
    return m_list->query();
}

void WorldSession::setBook(const std::optional<QString> &bookId)
{
    m_list->setBook(bookId);
}

std::optional<QString> WorldSession::bookId() const
{
    return m_list->bookId();
}

const std::vector<Record> &WorldSession::entries() const
{
    return m_list->rows();
}

const std::vector<Record> &WorldSession::listed() const
{
    return m_list->listed();
}

const Record *WorldSession::entry(const QString &id) const
{
    return m_list->row(id);
}

void WorldSession::setFilter(const WorldFilter &filter)
{
    if (filter == m_filter)
        return;
    // Stored before the list gets the predicate, since passes reads m_filter.
    m_filter = filter;
    m_list->setFilter([this](const Record &entry) { return passes(entry); });
}

bool WorldSession::passes(const Record &entry)
{
    // Without a search the descriptions are not needed, and no query is run for them.
    const QString description =
        m_filter.search.isEmpty() ? QString() : descriptions().value(textField(entry, "id"));
    return worldEntryPasses(entry, description, m_filter);
}

const QHash<QString, QString> &WorldSession::descriptions()
{
    const int read = m_list->query()->runCount();
    // runCount stamps the cache: with count 4 and stamp 3 the texts are read once, then served
    // from the map for the other entries until the count moves. The initial -1 differs from any
    // count of zero or more.
    if (read == m_descriptionsRead || !bookId())
        return m_descriptions;
    m_descriptionsRead = read;
    m_descriptions.clear();
    const QList<QVariantList> rows = m_db.select(
        QStringLiteral("SELECT key, json_extract(doc, '$.description') FROM worldEntries WHERE bookId = ?"),
        {*bookId()});
    for (const QVariantList &row : rows)
        m_descriptions.insert(row.value(0).toString(), row.value(1).toString());
    return m_descriptions;
}

bool WorldSession::select(const QString &entryId)
{
    m_list->select(entryId);
    // False when another entry ends up shown, as when openShown keeps one whose edit could not be
    // stored, or for an empty id while the list has entries.
    return shownId() == entryId;
}

QString WorldSession::selectedId() const
{
    return m_list->selectedId();
}

QString WorldSession::shownId() const
{
    return shownWorldEntry(m_list->selectedId(), m_list->listed(), m_list->rows());
}

void WorldSession::openShown()
{
    const QString id = shownId();
    // A list refresh that leads to the same entry keeps the copy and its pending edit.
    if (m_open && m_open->key() == id)
        return;
    if (m_open && m_open->isPending()) {
        const StoreResult stored = m_open->save();
        if (!stored.ok() && m_open->exists()) {
            // An edit that could not be stored keeps its entry in the editor.
            Q_EMIT saveFailed(stored);
            m_list->select(m_open->key());
            return;
        }
    }
    // m_open is a QPointer and turns null here, so with an empty id shown() reports no copy.
    delete m_open;
    if (!id.isEmpty()) {
        m_open =
            new WorkingCopy(m_db, {Tables::worldEntries, id, m_rule, "updatedAt", {m_list->query()}}, this);
        connect(m_open, &WorkingCopy::saved, this, &WorldSession::showOwnSave);
        connect(m_open, &WorkingCopy::saveFailed, this, &WorldSession::saveFailed);
        // A copy opened while the view is left starts asleep; enter() wakes it.
        if (m_asleep)
            m_open->leave();
    }
    Q_EMIT shownChanged();
}

// The copy's own write is not read back: its row takes the entry as written and moves to the top.
// The entry shown without a selection is the selected one once written, wherever the list moves it.
void WorldSession::showOwnSave()
{
    if (!m_open)
        return;
    if (m_list->selectedId().isEmpty())
        m_list->select(m_open->key());
    // At -1 nothing is cached and the first search reads everything. Otherwise the new text goes
    // in before showStored, so that passes finds it if the list filters again.
    if (m_descriptionsRead >= 0)
        m_descriptions.insert(m_open->key(), textField(m_open->stored(), "description"));
    m_list->showStored(m_open->stored());
}

void WorldSession::edit(const std::function<void(Record &)> &change)
{
    if (m_open)
        m_open->edit(change);
}

StoreResult WorldSession::change(const std::function<void(Record &)> &change)
{
    if (!m_open)
        return nothingShown();
    edit(change);
    return save();
}

StoreResult WorldSession::choose(const char *field, const QStringList &ids)
{
    return change([field, &ids](Record &entry) {
        entry[field] = textList(ids);
        if (!addsToLinkedCharacters(field))
            return;
        QStringList linked = textListField(entry, "linkedCharacterIds");
        // Ids are only added: linked a with chosen a, b gives a, b, and an id dropped from the
        // field stays linked. The character filter looks at linkedCharacterIds alone, which is why
        // the ids are needed there.
        for (const QString &id : ids)
            if (!linked.contains(id))
                linked.append(id);
        entry["linkedCharacterIds"] = textList(linked);
    });
}

StoreResult WorldSession::setImage(const DownscaledImage &image)
{
    if (!m_open || !image.ok())
        return nothingShown();
    QString assetId = textField(m_open->draft(), "imageAssetId");
    if (assetId.isEmpty())
        assetId = newRecordId();
    // The asset goes first: if it cannot be stored, the entry is left as it was and does not name
    // a missing image.
    const StoreResult stored =
        m_db.put(Tables::assets, image.assetRecord(assetId, QStringLiteral("world"), m_open->key()));
    if (!stored.ok())
        return stored;
    // The entry is stored again even when it named this asset already: its change time moves.
    return change([&assetId](Record &entry) {
        entry["imageAssetId"] = toUtf8(assetId);
        entry["updatedAt"] = toUtf8(Clock::nowIso());
    });
}

std::optional<Record> WorldSession::image() const
{
    const QString assetId = m_open ? textField(m_open->draft(), "imageAssetId") : QString();
    if (assetId.isEmpty())
        return std::nullopt;
    return m_db.get(Tables::assets, assetId);
}

StoreResult WorldSession::save()
{
    // Nothing open means nothing to store, so this gives a default result where change() reports
    // an error.
    return m_open ? m_open->save() : StoreResult{};
}

RecordSession::Created WorldSession::createEntry()
{
    if (m_open) {
        const StoreResult stored = m_open->save();
        // A failed store stops here, before the list creates anything, so the edit remains open.
        if (!stored.ok())
            return {stored, {}};
    }
    return m_list->create();
}

StoreResult WorldSession::deleteEntry(const QString &entryId)
{
    // Done before the list changes; otherwise openShown could try to store the pending edit of an
    // entry just deleted.
    if (m_open && m_open->key() == entryId)
        delete m_open; // its pending edit goes with the entry
    return m_list->remove(entryId).result;
}

StoreResult WorldSession::deleteCategory(const QString &category)
{
    if (!bookId())
        return {};
    StoreResult result;
    {
        // The guard ends with this block, before refresh() reads the list again.
        const LiveQuery::OwnWrite own(*m_list->query());
        result = Deletions::deleteWorldCategory(m_db, *bookId(), category);
    }
    if (!result.ok())
        return result;
    m_list->query()->refresh();
    return result;
}

StoreResult WorldSession::leave()
{
    const StoreResult result = m_open ? m_open->leave() : StoreResult{};
    // Set even when no entry is open, for openShown to pass on to a later copy. After a failed
    // store the session stays awake.
    m_asleep = result.ok();
    return result;
}

void WorldSession::enter()
{
    m_asleep = false;
    if (m_open)
        m_open->enter();
}

void WorldSession::setSaveRule(const SaveRule &rule)
{
    // Kept for the copies openShown creates later; the open one is told directly.
    m_rule = rule;
    if (m_open)
        m_open->setRule(rule);
}

} // namespace tessaly
