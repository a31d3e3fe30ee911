/*
 * Joins the character list, the open working copy and the records that hang on the selection into
 * one session. A selection passes the guard, which saves the pending edit, and then openChosen
 * replaces the copy and points pictures, abilities and items at the new id. Edits of the character
 * gather in the copy until a save, whereas relations, pictures and belongings are written at once
 * through their own holders. Chapter appearances come from a scan that runs again when the
 * chapters change or the selected character's names do.
 */
#include "storybible/characterssession.h"

#include "app/downscaledimage.h"
#include "app/workingcopy.h"
#include "store/database.h"
#include "store/deletions.h"
#include "store/livequery.h"
#include "store/recorddefaults.h"
#include "store/tablenames.h"
#include "storybible/chapterappearances.h"
#include "storybible/characterrelations.h"
#include "storybible/characterwrites.h"
#include "storybible/ownedrecords.h"

namespace tessaly {

namespace {

// New characters are made together with their arcs, and removal goes through Deletions.
RecordSession::Config listConfig()
{
    RecordSession::Config config;
    config.table = Tables::characters;
    config.listFields = {QStringLiteral("name"),    QStringLiteral("nickname"),
                         QStringLiteral("faction"), QStringLiteral("aliases"),
                         QStringLiteral("role"),    QStringLiteral("avatarAssetId")};
    config.newRecords = [](const QString &bookId) {
        return CharacterWrites::withArcs({RecordDefaults::character(bookId)});
    };
    config.remove = [](Database &db, const QString &id) { return Deletions::deleteCharacter(db, id); };
    return config;
}

OwnedRecords::Config picturesConfig()
{
    OwnedRecords::Config config{Tables::assets, QStringLiteral("ownerId")};
    // The query matches ownerId alone, so this test leaves out assets whose owner is of another
    // type.
    config.belongs = [](const Record &asset) {
        return textField(asset, "ownerType") == QLatin1String("character");
    };
    config.stamped = false;
    config.remove = [](Database &db, const QString &characterId, const QString &assetId) {
        return Deletions::Deleted{Deletions::deleteGalleryPicture(db, characterId, assetId), {}};
    };
    return config;
}

// What the graph, the relation groups and the badges show of each character.
QStringList castOf(const std::vector<Record> &characters)
{
    // One string per character, so two casts compare as plain lists. The separator keeps fields
    // apart: name "A" with no role and role "A" with no name would run together into the same text
    // without it.
    QStringList cast;
    for (const Record &character : characters)
        cast.append(QStringList{textField(character, "id"), textField(character, "name"),
                                textField(character, "role"), textField(character, "avatarAssetId")}
                        .join(QChar(0x1f)));
    return cast;
}

StoreResult noSelection()
{
    return {StoreError::InvalidRecord, QStringLiteral("no character selected")};
}

} // namespace

CharactersSession::CharactersSession(Database &db, QObject *parent)
    : QObject(parent)
    , m_db(db)
    , m_list(new RecordSession(db, listConfig(), this))
    , m_relations(new CharacterRelations(db, this))
    , m_pictures(new OwnedRecords(db, picturesConfig(), this))
    , m_abilities(new OwnedRecords(db, {Tables::abilities, QStringLiteral("characterId")}, this))
    , m_items(new OwnedRecords(db, {Tables::items, QStringLiteral("ownerCharacterId")}, this))
    , m_scan(new ChapterScan(db, this))
{
    // A selection moves only once the pending edit is stored; the view reports a failure.
    m_list->setGuard([this] {
        // Returning false keeps the selection where it is, so an edit that could not be stored
        // stays open in its copy.
        const StoreResult result = save();
        if (!result.ok())
            Q_EMIT saveFailed(result);
        return result.ok();
    });
    connect(m_list, &RecordSession::rowsChanged, this, &CharactersSession::listRead);
    connect(m_list, &RecordSession::selectionChanged, this, &CharactersSession::openChosen);
    connect(m_relations, &CharacterRelations::changed, this, &CharactersSession::relationsChanged);
    // The cache is emptied before the signal, so a listener that redraws at once gets images
    // decoded afresh.
    connect(m_pictures, &OwnedRecords::changed, this, [this] {
        m_avatars.clear();
        Q_EMIT picturesChanged();
    });
    connect(m_abilities, &OwnedRecords::changed, this, &CharactersSession::belongingsChanged);
    connect(m_items, &OwnedRecords::changed, this, &CharactersSession::belongingsChanged);
    // The callback uses m_scan, which the initializer list has already created.
    m_chapterQuery = new LiveQuery(
        db, {Tables::chapters}, [this] { rescan(); }, this);
    connect(m_scan, &ChapterScan::finished, this, &CharactersSession::chaptersChanged);
}

CharactersSession::~CharactersSession() = default;

QList<LiveQuery *> CharactersSession::queries() const
{
    return {m_list->query(),      m_relations->query(), m_pictures->query(),
            m_abilities->query(), m_items->query(),     m_chapterQuery};
}

void CharactersSession::setBook(const std::optional<QString> &bookId)
{
    if (bookId == m_list->bookId())
        return;
    // The relations move first, so listeners set off by the list's change of book find them
    // already pointed at the new one.
    m_relations->setBook(bookId);
    m_list->setBook(bookId);
    // rescan takes the book id from the list, so this has to follow the list's own setBook.
    m_chapterQuery->refresh();
}

std::optional<QString> CharactersSession::bookId() const
{
    return m_list->bookId();
}

const std::vector<Record> &CharactersSession::characters() const
{
    return m_list->rows();
}

const std::vector<Record> &CharactersSession::listed() const
{
    return m_list->listed();
}

void CharactersSession::setFilter(const CharacterFilter &filter)
{
    if (filter == m_filter)
        return;
    m_filter = filter;
    // The filter is captured by value, so the list's test does not depend on m_filter staying
    // unchanged.
    m_list->setFilter([filter](const Record &character) { return passesCharacterFilter(character, filter); });
}

const Record *CharactersSession::character(const QString &id) const
{
    return m_list->row(id);
}

const std::vector<Record> &CharactersSession::bookRelations() const
{
    return m_relations->all();
}

void CharactersSession::listRead()
{
    const QStringList cast = castOf(m_list->rows());
    // A changed nickname alone leaves the cast equal, so only listChanged goes out; a changed
    // name, role or avatar sends castChanged first. m_cast is updated before the signal so that a
    // nested read compares with the new cast.
    if (cast != m_cast) {
        m_cast = cast;
        Q_EMIT castChanged();
    }
    rescanIfRenamed();
    Q_EMIT listChanged();
}

void CharactersSession::openChosen()
{
    // The copy left behind is stored already (the selection guard), or its record is gone.
    delete m_open;
    // Deleting the copy has cleared the QPointer, so with an empty id m_open stays null and edit
    // changes nothing.
    const QString id = m_list->selectedId();
    if (!id.isEmpty()) {
        m_open =
            new WorkingCopy(m_db, {Tables::characters, id, m_rule, "updatedAt", {m_list->query()}}, this);
        connect(m_open, &WorkingCopy::saved, this, &CharactersSession::showOwnSave);
        connect(m_open, &WorkingCopy::saveFailed, this, &CharactersSession::saveFailed);
        if (m_asleep)
            m_open->leave();
    }
    // With nothing selected the id is empty, and the three holders are given that empty owner
    // instead of keeping the previous character's.
    m_pictures->setOwner(id);
    m_abilities->setOwner(id);
    m_items->setOwner(id);
    rescanIfRenamed();
    Q_EMIT selectionChanged();
}

bool CharactersSession::select(const QString &characterId)
{
    return m_list->select(characterId);
}

QString CharactersSession::selectedId() const
{
    return m_list->selectedId();
}

// Scans the book for the selected character's names and remembers which names were used, so
// rescanIfRenamed can tell whether the last scan still fits. Without a selection the name list is
// empty; without a book only the names are noted. The chapter query calls this directly, because
// chapters can change while the names do not.
void CharactersSession::rescan()
{
    const Record *chosen = character(selectedId());
    m_scannedNames = chosen ? appearanceNames(*chosen) : QStringList();
    if (bookId())
        m_scan->scan(*bookId(), m_scannedNames);
}

// Runs after each list read and each change of selection, and scans only if the names differ from
// the last scan's. Moving between two characters with identical names starts no scan, since the
// scan depends on nothing but the book and the names.
void CharactersSession::rescanIfRenamed()
{
    const Record *chosen = character(selectedId());
    if ((chosen ? appearanceNames(*chosen) : QStringList()) != m_scannedNames)
        rescan();
}

void CharactersSession::edit(const std::function<void(Record &)> &change)
{
    if (m_open)
        m_open->edit(change);
}

StoreResult CharactersSession::save()
{
    return m_open ? m_open->save() : StoreResult{};
}

// The avatar goes through the working copy, so other pending edits of the character are stored
// with it.
StoreResult CharactersSession::setAvatar(const QString &assetId)
{
    edit([&assetId](Record &character) { character["avatarAssetId"] = toUtf8(assetId); });
    return save();
}

StoreResult CharactersSession::leave()
{
    const StoreResult result = m_open ? m_open->leave() : StoreResult{};
    // Only a successful leave marks the session asleep. openChosen reads the flag, so a copy
    // opened while the view is hidden is put to sleep too.
    m_asleep = result.ok();
    return result;
}

void CharactersSession::enter()
{
    m_asleep = false;
    if (m_open)
        m_open->enter();
}

void CharactersSession::setSaveRule(const SaveRule &rule)
{
    // The rule is kept as well as applied, because openChosen hands it to each later copy.
    m_rule = rule;
    if (m_open)
        m_open->setRule(rule);
}

// The copy's own write is not read back: the list takes the character as it was written, and the
// relations, pictures and belongings, which it did not touch, stay as they are.
void CharactersSession::showOwnSave(WorkingCopy::Trigger trigger)
{
    if (m_open)
        m_list->showStored(m_open->stored());
    // Only the timed trigger is announced; other saves update the list silently.
    if (trigger == WorkingCopy::Trigger::Timed)
        Q_EMIT autoSaved();
}

RecordSession::Created CharactersSession::createCharacter()
{
    return m_list->create();
}

StoreResult CharactersSession::addCharacters(const std::vector<Record> &characters)
{
    return m_list->createMany(CharacterWrites::withArcs(characters));
}

RecordSession::Removed CharactersSession::deleteCharacter(const QString &characterId)
{
    RecordSession::Removed removed;
    {
        // The relations on either side go too and are read again once, here. The pictures that
        // went were the deleted character's, which is no longer the one whose pictures are read.
        const LiveQuery::OwnWrite relations(*m_relations->query());
        const LiveQuery::OwnWrite pictures(*m_pictures->query());
        removed = m_list->remove(characterId);
    }
    // The block above has ended both OwnWrite guards by now, so this is the single read of the
    // relations. A failed removal skips it.
    if (removed.result.ok())
        m_relations->query()->refresh();
    return removed;
}

// Without a selection the id is empty and so is the result.
std::vector<Record> CharactersSession::relations() const
{
    return m_relations->of(selectedId());
}

std::vector<RelationGroup> CharactersSession::relationGroups(const QString &typeFilter) const
{
    return groupRelations(relations(), typeFilter);
}

StoreResult CharactersSession::addRelation(const QString &relatedId, const QStringList &types,
                                           const QString &description, const QStringList &chapterIds)
{
    return m_relations->add(selectedId(), relatedId, types, description, chapterIds);
}

StoreResult CharactersSession::removeRelationType(const QString &relationId, const QString &type)
{
    return m_relations->removeType(relationId, type);
}

StoreResult CharactersSession::addRelationType(const QString &relatedId, const QString &type)
{
    return addRelation(relatedId, {type}, {}, {});
}

StoreResult CharactersSession::editRelation(const QString &relationId,
                                            const std::function<void(Record &)> &change)
{
    return m_relations->edit(relationId, change);
}

StoreResult CharactersSession::deleteRelations(const QStringList &relationIds)
{
    return m_relations->remove(relationIds);
}

const std::vector<Record> &CharactersSession::images() const
{
    return m_pictures->records();
}

// Returns a null image if the character has no avatar or its picture cannot be read. The scaled
// image covers the square instead of fitting inside it: a 200 by 100 picture at size 50 becomes
// 100 by 50, so the caller has to crop.
QImage CharactersSession::avatarOf(const Record &character, int size) const
{
    const QString assetId = textField(character, "avatarAssetId");
    if (assetId.isEmpty())
        return {};
    // The space keeps id and size apart; without it, asset "a" at size 120 and asset "a1" at size
    // 20 would share the key "a120".
    const QString key = assetId + QLatin1Char(' ') + QString::number(size);
    if (const auto cached = m_avatars.constFind(key); cached != m_avatars.constEnd())
        return *cached;
    QImage image;
    // Read from the store, as m_pictures holds only the selected character's pictures and a badge
    // may belong to anyone.
    if (const std::optional<Record> asset = m_db.get(Tables::assets, assetId))
        image = DownscaledImage::decodeDataUrl(textField(*asset, "data"));
    if (!image.isNull())
        image = image.scaled(size, size, Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation);
    // Null images are cached too, so a missing picture is not looked up at each repaint until the
    // pictures change.
    m_avatars.insert(key, image);
    return image;
}

StoreResult CharactersSession::addImage(const DownscaledImage &image)
{
    if (selectedId().isEmpty() || !image.ok())
        return noSelection();
    return m_pictures->put(CharacterWrites::newImage(selectedId(), image));
}

StoreResult CharactersSession::setImageLabel(const QString &assetId, const QString &label)
{
    return m_pictures->edit(assetId, [&label](Record &asset) { asset["label"] = toUtf8(label); });
}

StoreResult CharactersSession::deleteImage(const QString &assetId)
{
    return m_pictures->remove(assetId).result;
}

const std::vector<Record> &CharactersSession::abilities() const
{
    return m_abilities->records();
}

const std::vector<Record> &CharactersSession::items() const
{
    return m_items->records();
}

StoreResult CharactersSession::addAbility()
{
    // An ability carries both the book id and the character id, so both must be present.
    if (!bookId() || selectedId().isEmpty())
        return noSelection();
    return m_abilities->put(CharacterWrites::newAbility(*bookId(), selectedId()));
}

StoreResult CharactersSession::addItem()
{
    if (!bookId() || selectedId().isEmpty())
        return noSelection();
    return m_items->put(CharacterWrites::newItem(*bookId(), selectedId()));
}

// Any table other than abilities leads to the items, so callers must pass one of these two names.
OwnedRecords &CharactersSession::belongings(const QString &table) const
{
    return table == Tables::abilities ? *m_abilities : *m_items;
}

StoreResult CharactersSession::editBelonging(const QString &table, const QString &id,
                                             const std::function<void(Record &)> &change)
{
    return belongings(table).edit(id, change);
}

Deletions::Deleted CharactersSession::deleteBelonging(const QString &table, const QString &id)
{
    return belongings(table).remove(id);
}

std::function<StoreResult()> CharactersSession::undoOf(const Deletions::Snapshot &before) const
{
    // The empty function cannot be called, so callers have to test it first.
    if (before.isEmpty())
        return {};
    // The snapshot is copied and the session is not captured, but the Database must outlive the
    // returned function.
    return [db = &m_db, before] { return Deletions::restore(*db, before); };
}

void CharactersSession::setChapterLinked(const QString &chapterId, bool linked)
{
    edit([&](Record &character) {
        QStringList ids = textListField(character, "chapterIds");
        // Removing first keeps an id from being listed twice. With c1 and c2 linked, linking c1
        // again gives c2, c1, and unlinking it gives c2. The change waits in the working copy
        // until the next save.
        ids.removeAll(chapterId);
        if (linked)
            ids.append(chapterId);
        character["chapterIds"] = textList(ids);
    });
}

} // namespace tessaly
