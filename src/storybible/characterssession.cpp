#include "storybible/characterssession.h"

#include "app/downscaledimage.h"
#include "app/i18n.h"
#include "app/selectionrule.h"
#include "app/storeresultreport.h"
#include "app/toastcenter.h"
#include "app/workingcopy.h"
#include "store/database.h"
#include "store/deletions.h"
#include "store/livequery.h"
#include "store/recorddefaults.h"
#include "store/tablenames.h"
#include "storybible/chapterappearances.h"
#include "storybible/characterwrites.h"

#include <algorithm>

namespace tessaly {

namespace {

const QString saveFailedKey = QStringLiteral("characters.saveFailed");
const QString writeFailedKey = QStringLiteral("toast.error");
const QString deleteFailedKey = QStringLiteral("common.deleteFailed");

const Record *findById(const std::vector<Record> &records, const QString &id)
{
    const auto found = std::find_if(records.begin(), records.end(),
                                    [&id](const Record &record) { return textField(record, "id") == id; });
    return found == records.end() ? nullptr : &*found;
}

} // namespace

CharactersSession::CharactersSession(Database &db, ToastCenter &toasts, QObject *parent)
    : QObject(parent)
    , m_db(db)
    , m_toasts(toasts)
    , m_scan(new ChapterScan(db, this))
{
    m_query = new LiveQuery(
        db,
        {Tables::characters, Tables::characterRelations, Tables::assets, Tables::abilities, Tables::items},
        [this] { read(); }, this);
    m_chapterQuery = new LiveQuery(
        db, {Tables::chapters}, [this] { rescan(); }, this);
    connect(m_scan, &ChapterScan::finished, this, &CharactersSession::chaptersChanged);
}

CharactersSession::~CharactersSession() = default;

QList<LiveQuery *> CharactersSession::queries() const
{
    return {m_query, m_chapterQuery};
}

void CharactersSession::setBook(const std::optional<QString> &bookId)
{
    if (bookId == m_bookId)
        return;
    m_bookId = bookId;
    m_selected.clear();
    m_query->refresh();
    m_chapterQuery->refresh();
}

void CharactersSession::read()
{
    m_avatars.clear();
    const Record book = m_bookId ? Record(toUtf8(*m_bookId)) : Record();
    m_characters =
        m_bookId ? m_db.where(Tables::characters, QStringLiteral("bookId"), book) : std::vector<Record>{};
    m_relations = m_bookId ? m_db.where(Tables::characterRelations, QStringLiteral("bookId"), book)
                           : std::vector<Record>{};
    arrange();
    readDetails();
}

void CharactersSession::readDetails()
{
    const QString id = m_open ? m_selected : QString();
    const Record key(toUtf8(id));
    const auto ofCharacter = [&](const QString &table, const QString &field) {
        std::vector<Record> found;
        if (id.isEmpty())
            return found;
        for (Record &record : m_db.where(table, field, key))
            if (table != Tables::assets || textField(record, "ownerType") == QLatin1String("character"))
                found.push_back(std::move(record));
        return found;
    };
    m_images = ofCharacter(Tables::assets, QStringLiteral("ownerId"));
    m_abilities = ofCharacter(Tables::abilities, QStringLiteral("characterId"));
    m_items = ofCharacter(Tables::items, QStringLiteral("ownerCharacterId"));
    Q_EMIT detailsChanged();
}

void CharactersSession::setFilter(const CharacterFilter &filter)
{
    if (filter == m_filter)
        return;
    m_filter = filter;
    arrange();
}

void CharactersSession::arrange()
{
    m_listed = filterCharacters(m_characters, m_filter);
    openChosen();
    rescanIfRenamed();
    Q_EMIT listChanged();
}

const Record *CharactersSession::character(const QString &id) const
{
    return findById(m_characters, id);
}

void CharactersSession::openChosen()
{
    const QString id = SelectionRule::kept(recordIds(m_characters), m_selected);
    m_selected = id;
    if (m_open && m_open->key() == id)
        return;
    if (m_open && m_open->isPending())
        m_open->save(); // the character left keeps what was typed
    delete m_open;
    if (!id.isEmpty()) {
        m_open = new WorkingCopy(m_db, {Tables::characters, id, m_rule, "updatedAt", {m_query}}, this);
        connect(m_open, &WorkingCopy::saved, this, &CharactersSession::showOwnSave);
        connect(m_open, &WorkingCopy::saveFailed, this,
                [this](const StoreResult &result) { reportStoreResult(m_toasts, result, saveFailedKey); });
        if (m_asleep)
            m_open->leave();
    }
    Q_EMIT selectionChanged();
}

void CharactersSession::select(const QString &characterId)
{
    if (characterId == m_selected || !character(characterId))
        return;
    // The edit of the character left is stored first; while that fails the selection stays.
    if (m_open && !reportStoreResult(m_toasts, m_open->save(), saveFailedKey))
        return;
    m_selected = characterId;
    openChosen();
    readDetails();
    rescanIfRenamed();
}

void CharactersSession::rescan()
{
    const Record *chosen = character(m_selected);
    m_scannedNames = chosen ? appearanceNames(*chosen) : QStringList();
    if (m_bookId)
        m_scan->scan(*m_bookId, m_scannedNames);
}

void CharactersSession::rescanIfRenamed()
{
    const Record *chosen = character(m_selected);
    if ((chosen ? appearanceNames(*chosen) : QStringList()) != m_scannedNames)
        rescan();
}

void CharactersSession::edit(const std::function<void(Record &)> &change)
{
    if (m_open)
        m_open->edit(change);
}

bool CharactersSession::save()
{
    if (!m_open || !reportStoreResult(m_toasts, m_open->save(), saveFailedKey))
        return false;
    m_toasts.success(translate(QStringLiteral("toast.saved")));
    return true;
}

bool CharactersSession::setAvatar(const QString &assetId)
{
    edit([&assetId](Record &character) { character["avatarAssetId"] = toUtf8(assetId); });
    return save();
}

bool CharactersSession::flush()
{
    m_asleep = !m_open || reportStoreResult(m_toasts, m_open->leave(), saveFailedKey);
    return m_asleep;
}

void CharactersSession::enter()
{
    m_asleep = false;
    if (m_open)
        m_open->enter();
}

void CharactersSession::setSaveRule(const SaveRule &rule)
{
    m_rule = rule;
    if (m_open)
        m_open->setRule(rule);
}

// The working copy's own save re-reads nothing: the list takes the character as it was written,
// and the tabs of relations, pictures and belongings stay as they are.
void CharactersSession::showOwnSave(WorkingCopy::Trigger trigger)
{
    const auto row = std::find_if(m_characters.begin(), m_characters.end(),
                                  [this](const Record &r) { return textField(r, "id") == m_open->key(); });
    if (row != m_characters.end())
        *row = m_open->stored();
    arrange();
    if (trigger == WorkingCopy::Trigger::Timed)
        m_toasts.success(translate(QStringLiteral("common.autoSaved")));
}

bool CharactersSession::report(const StoreResult &result, const QString &failureKey)
{
    if (!reportStoreResult(m_toasts, result, failureKey))
        return false;
    read();
    return true;
}

bool CharactersSession::write(const std::function<StoreResult()> &work, const QString &failureKey)
{
    StoreResult result;
    {
        const LiveQuery::OwnWrite own(*m_query);
        result = work();
    }
    return report(result, failureKey);
}

bool CharactersSession::createCharacter()
{
    if (!m_bookId)
        return false;
    const Record character = RecordDefaults::character(*m_bookId);
    if (!write([&] { return CharacterWrites::createCharacters(m_db, {character}); }, saveFailedKey))
        return false;
    select(textField(character, "id"));
    return true;
}

bool CharactersSession::addCharacters(const std::vector<Record> &characters)
{
    if (characters.empty())
        return true;
    if (!write([&] { return CharacterWrites::createCharacters(m_db, characters); }, saveFailedKey))
        return false;
    m_toasts.success(
        translate(QStringLiteral("characters.added"), {{QStringLiteral("n"), qint64(characters.size())}}));
    return true;
}

bool CharactersSession::deleteCharacter(const QString &characterId)
{
    const QStringList listedIds = recordIds(m_listed);
    const QString next = SelectionRule::afterDelete(
        listedIds.contains(characterId) ? listedIds : recordIds(m_characters), characterId);
    StoreResult result;
    {
        const LiveQuery::OwnWrite own(*m_query);
        result = Deletions::deleteCharacter(m_db, characterId);
    }
    if (!reportStoreResult(m_toasts, result, deleteFailedKey))
        return false;
    if (characterId == m_selected) {
        delete m_open;
        m_selected = next;
    }
    read();
    return true;
}

std::vector<Record> CharactersSession::relations() const
{
    std::vector<Record> own;
    for (const Record &relation : m_relations)
        if (!m_selected.isEmpty() && textField(relation, "characterId") == m_selected)
            own.push_back(relation);
    return own;
}

std::vector<RelationGroup> CharactersSession::relationGroups(const QString &typeFilter) const
{
    return groupRelations(relations(), typeFilter);
}

bool CharactersSession::addRelation(const QString &relatedId, const QStringList &types,
                                    const QString &description, const QStringList &chapterIds)
{
    if (!m_bookId || m_selected.isEmpty())
        return false;
    const Record relation =
        CharacterWrites::newRelation(*m_bookId, m_selected, relatedId, types, description, chapterIds);
    return write([&] { return CharacterWrites::putRelation(m_db, relation); }, writeFailedKey);
}

bool CharactersSession::removeRelationType(const QString &relationId, const QString &type)
{
    const Record *relation = findById(m_relations, relationId);
    if (!relation)
        return false;
    const Record changed = CharacterWrites::withoutType(*relation, type);
    return write([&] { return CharacterWrites::putRelation(m_db, changed); }, writeFailedKey);
}

bool CharactersSession::addRelationType(const QString &relatedId, const QString &type)
{
    return addRelation(relatedId, {type}, {}, {});
}

bool CharactersSession::editRelation(const QString &relationId, const std::function<void(Record &)> &change)
{
    const Record *relation = findById(m_relations, relationId);
    if (!relation)
        return false;
    Record changed = *relation;
    change(changed);
    if (changed == *relation)
        return true;
    return write([&] { return CharacterWrites::putRelation(m_db, changed); }, writeFailedKey);
}

bool CharactersSession::deleteRelations(const QStringList &relationIds)
{
    if (!write([&] { return CharacterWrites::deleteRelations(m_db, relationIds); }, deleteFailedKey))
        return false;
    m_toasts.success(translate(QStringLiteral("toast.deleted")));
    return true;
}

QImage CharactersSession::avatarOf(const Record &character, int size) const
{
    const QString assetId = textField(character, "avatarAssetId");
    if (assetId.isEmpty())
        return {};
    const QString key = assetId + QLatin1Char(' ') + QString::number(size);
    if (const auto cached = m_avatars.constFind(key); cached != m_avatars.constEnd())
        return *cached;
    QImage image;
    if (const std::optional<Record> asset = m_db.get(Tables::assets, assetId))
        image = DownscaledImage::decodeDataUrl(textField(*asset, "data"));
    if (!image.isNull())
        image = image.scaled(size, size, Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation);
    m_avatars.insert(key, image);
    return image;
}

bool CharactersSession::addImage(const DownscaledImage &image)
{
    if (m_selected.isEmpty() || !image.ok())
        return false;
    const QString id = m_selected;
    return write([&] { return CharacterWrites::addImage(m_db, id, image); }, writeFailedKey);
}

bool CharactersSession::setImageLabel(const QString &assetId, const QString &label)
{
    return write([&] { return CharacterWrites::setImageLabel(m_db, assetId, label); }, writeFailedKey);
}

bool CharactersSession::deleteImage(const QString &assetId)
{
    const QString id = m_selected;
    if (!write([&] { return Deletions::deleteGalleryPicture(m_db, id, assetId); }, deleteFailedKey))
        return false;
    m_toasts.success(translate(QStringLiteral("toast.deleted")));
    return true;
}

bool CharactersSession::addAbility()
{
    if (!m_bookId || m_selected.isEmpty())
        return false;
    const Record ability = CharacterWrites::newAbility(*m_bookId, m_selected);
    return write([&] { return m_db.put(Tables::abilities, ability); }, writeFailedKey);
}

bool CharactersSession::addItem()
{
    if (!m_bookId || m_selected.isEmpty())
        return false;
    const Record item = CharacterWrites::newItem(*m_bookId, m_selected);
    return write([&] { return m_db.put(Tables::items, item); }, writeFailedKey);
}

bool CharactersSession::editBelonging(const QString &table, const QString &id,
                                      const std::function<void(Record &)> &change)
{
    const Record *stored = findById(table == Tables::abilities ? m_abilities : m_items, id);
    if (!stored)
        return false;
    Record changed = *stored;
    change(changed);
    if (changed == *stored)
        return true;
    return write([&] { return CharacterWrites::putStamped(m_db, table, changed); }, writeFailedKey);
}

bool CharactersSession::deleteBelonging(const QString &table, const QString &id)
{
    if (!write([&] { return m_db.remove(table, id); }, deleteFailedKey))
        return false;
    m_toasts.success(translate(QStringLiteral("toast.deleted")));
    return true;
}

void CharactersSession::setChapterLinked(const QString &chapterId, bool linked)
{
    edit([&](Record &character) {
        QStringList ids = textListField(character, "chapterIds");
        ids.removeAll(chapterId);
        if (linked)
            ids.append(chapterId);
        character["chapterIds"] = textList(ids);
    });
}

} // namespace tessaly
