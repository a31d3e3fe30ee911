#pragma once

#include "app/recordsession.h"
#include "app/saverule.h"
#include "app/workingcopy.h"
#include "store/record.h"
#include "store/storeresult.h"
#include "storybible/chapterscan.h"
#include "storybible/characterlist.h"
#include "storybible/relationgroups.h"

#include <QHash>
#include <QImage>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <chrono>
#include <functional>
#include <optional>
#include <vector>

namespace tessaly {

class CharacterRelations;
class Database;
class LiveQuery;
class OwnedRecords;
struct DownscaledImage;

// The characters of the current book as the characters view shows them: the list (the fields its
// rows show), the selection, the selected character's working copy, and apart from these, each
// with its own read, the book's relations, the selected character's pictures, abilities and items,
// and its chapter appearances. A write re-reads only what it wrote. Results are returned; the view
// tells the author.
class CharactersSession final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(CharactersSession)

public:
    static constexpr std::chrono::milliseconds autoSaveInterval{60000};

    explicit CharactersSession(Database &db, QObject *parent = nullptr);
    ~CharactersSession() override;

    // The reads of the book's records, for the view to put to sleep while hidden.
    QList<LiveQuery *> queries() const;
    void setBook(const std::optional<QString> &bookId);
    std::optional<QString> bookId() const;

    // Every character of the book, in id order, and those passing the filter: the list's fields
    // only (name, nickname, faction, aliases, role, avatarAssetId); the selected one whole is
    // selected()->draft().
    const std::vector<Record> &characters() const;
    const std::vector<Record> &listed() const;
    const CharacterFilter &filter() const { return m_filter; }
    void setFilter(const CharacterFilter &filter);
    const Record *character(const QString &id) const;
    // Every relation of the book, in id order (the graph draws them all).
    const std::vector<Record> &bookRelations() const;

    // Stores the pending edit first; false when that failed and the selection stayed.
    bool select(const QString &characterId);
    QString selectedId() const;
    // The selected character's working copy; null without a selection.
    WorkingCopy *selected() const { return m_open; }
    void edit(const std::function<void(Record &)> &change);
    // Stores the pending edit (with updatedAt now); nothing changed, nothing written.
    StoreResult save();
    // Saves with the picture as avatar.
    StoreResult setAvatar(const QString &assetId);
    // The view is left: the pending edit is stored and the timed save sleeps until enter().
    StoreResult leave();
    void enter();
    // How the working copy stores by itself: every 60 seconds unless a test says otherwise.
    void setSaveRule(const SaveRule &rule);

    // Creates a character (and its arc) and selects it.
    RecordSession::Created createCharacter();
    // Deletes the character with its relations on either side, pictures and arc; the next in the
    // list is selected.
    RecordSession::Removed deleteCharacter(const QString &characterId);
    // Creates the characters with their arcs.
    StoreResult addCharacters(const std::vector<Record> &characters);

    // The selected character's relations (as listed on its page), and their groups under a chip.
    std::vector<Record> relations() const;
    std::vector<RelationGroup> relationGroups(const QString &typeFilter) const;
    StoreResult addRelation(const QString &relatedId, const QStringList &types, const QString &description,
                            const QStringList &chapterIds);
    StoreResult removeRelationType(const QString &relationId, const QString &type);
    StoreResult addRelationType(const QString &relatedId, const QString &type);
    // Changes the description or chapters of one stored relation at once.
    StoreResult editRelation(const QString &relationId, const std::function<void(Record &)> &change);
    StoreResult deleteRelations(const QStringList &relationIds);

    // The selected character's pictures, in id order, and a picture's image scaled for a badge.
    const std::vector<Record> &images() const;
    QImage avatarOf(const Record &character, int size) const;
    StoreResult addImage(const DownscaledImage &image);
    StoreResult setImageLabel(const QString &assetId, const QString &label);
    StoreResult deleteImage(const QString &assetId);

    const std::vector<Record> &abilities() const;
    const std::vector<Record> &items() const;
    StoreResult addAbility();
    StoreResult addItem();
    // Changes one stored ability or item at once.
    StoreResult editBelonging(const QString &table, const QString &id,
                              const std::function<void(Record &)> &change);
    Deletions::Deleted deleteBelonging(const QString &table, const QString &id);
    // Puts back what a deletion removed; it needs only the store, so it may run after the session
    // has gone. Empty when there is nothing to put back.
    std::function<StoreResult()> undoOf(const Deletions::Snapshot &before) const;

    // The book's chapters and the selected character's detected appearances, from the last scan.
    const ChapterScan &chapters() const { return *m_scan; }
    // Ticks or unticks a manual chapter link in the working copy.
    void setChapterLinked(const QString &chapterId, bool linked);

Q_SIGNALS:
    void listChanged();
    // Another character (or none) is selected; its working copy is new.
    void selectionChanged();
    // A name, role or avatar of the book's characters changed, or one came or went.
    void castChanged();
    // Relations came, went or changed their ends or types.
    void relationsChanged();
    void picturesChanged();
    void belongingsChanged();
    void chaptersChanged();
    // The working copy was stored without "Save", by the timed save.
    void autoSaved();
    // A store the author did not ask for failed: the timed save, or the one before the selection
    // moves (which then stays). The edit stays pending.
    void saveFailed(const tessaly::StoreResult &result);

private:
    void openChosen();
    void listRead();
    void rescan();
    void rescanIfRenamed();
    void showOwnSave(WorkingCopy::Trigger trigger);
    OwnedRecords &belongings(const QString &table) const;

    Database &m_db;
    CharacterFilter m_filter;
    RecordSession *m_list = nullptr;
    CharacterRelations *m_relations = nullptr;
    OwnedRecords *m_pictures = nullptr;
    OwnedRecords *m_abilities = nullptr;
    OwnedRecords *m_items = nullptr;
    QPointer<WorkingCopy> m_open;
    LiveQuery *m_chapterQuery = nullptr;
    ChapterScan *m_scan = nullptr;
    QStringList m_scannedNames;
    QStringList m_cast;
    SaveRule m_rule = SaveRule::every(autoSaveInterval);
    bool m_asleep = false;
    mutable QHash<QString, QImage> m_avatars;
};

} // namespace tessaly
