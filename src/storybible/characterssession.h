#pragma once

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

class Database;
class LiveQuery;
class ToastCenter;
struct DownscaledImage;

// The characters of the current book as the characters view shows them: the filtered list, the
// selection, the selected character's working copy (saved by "Save", "Set avatar" and every 60
// seconds), its relations, pictures, abilities and items, and its chapter appearances. Every tab
// of the view shows a part of this one session.
class CharactersSession final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(CharactersSession)

public:
    static constexpr std::chrono::seconds autoSaveInterval{60};

    CharactersSession(Database &db, ToastCenter &toasts, QObject *parent = nullptr);
    ~CharactersSession() override;

    // The reads of the book's records, for the view to put to sleep while hidden.
    QList<LiveQuery *> queries() const;
    void setBook(const std::optional<QString> &bookId);
    std::optional<QString> bookId() const { return m_bookId; }
    ToastCenter &toasts() const { return m_toasts; }

    // Every character of the book, in id order, and those passing the filter.
    const std::vector<Record> &characters() const { return m_characters; }
    const std::vector<Record> &listed() const { return m_listed; }
    const CharacterFilter &filter() const { return m_filter; }
    void setFilter(const CharacterFilter &filter);
    const Record *character(const QString &id) const;
    // Every relation of the book, in id order (the graph draws them all).
    const std::vector<Record> &bookRelations() const { return m_relations; }

    void select(const QString &characterId);
    QString selectedId() const { return m_selected; }
    // The selected character's working copy; null without a selection.
    WorkingCopy *selected() const { return m_open; }
    void edit(const std::function<void(Record &)> &change);
    // Stores the working copy with updatedAt now and shows "Saved".
    bool save();
    // Saves with the picture as avatar.
    bool setAvatar(const QString &assetId);
    // The view is left: stores pending edits and stops the automatic save until enter().
    bool flush();
    void enter();
    // How the working copy saves by itself: every 60 seconds unless a test says otherwise.
    void setSaveRule(const SaveRule &rule);

    // Creates a character (and its arc) and selects it.
    bool createCharacter();
    // Deletes the character with its relations on either side, pictures and arc; the next in the
    // list is selected.
    bool deleteCharacter(const QString &characterId);
    // Creates the characters with their arcs and shows "Added {n} characters".
    bool addCharacters(const std::vector<Record> &characters);

    // The selected character's relations (as listed on its page), and their groups under a chip.
    std::vector<Record> relations() const;
    std::vector<RelationGroup> relationGroups(const QString &typeFilter) const;
    bool addRelation(const QString &relatedId, const QStringList &types, const QString &description,
                     const QStringList &chapterIds);
    bool removeRelationType(const QString &relationId, const QString &type);
    bool addRelationType(const QString &relatedId, const QString &type);
    // Changes one stored relation at once.
    bool editRelation(const QString &relationId, const std::function<void(Record &)> &change);
    bool deleteRelations(const QStringList &relationIds);

    // The selected character's pictures, in id order, and a picture's image scaled for a badge.
    const std::vector<Record> &images() const { return m_images; }
    QImage avatarOf(const Record &character, int size) const;
    bool addImage(const DownscaledImage &image);
    bool setImageLabel(const QString &assetId, const QString &label);
    bool deleteImage(const QString &assetId);

    const std::vector<Record> &abilities() const { return m_abilities; }
    const std::vector<Record> &items() const { return m_items; }
    bool addAbility();
    bool addItem();
    // Changes one stored ability or item at once.
    bool editBelonging(const QString &table, const QString &id, const std::function<void(Record &)> &change);
    bool deleteBelonging(const QString &table, const QString &id);

    // The book's chapters and the selected character's detected appearances, from the last scan.
    const ChapterScan &chapters() const { return *m_scan; }
    // Ticks or unticks a manual chapter link in the working copy.
    void setChapterLinked(const QString &chapterId, bool linked);

Q_SIGNALS:
    void listChanged();
    // Another character (or none) is selected; its working copy is new.
    void selectionChanged();
    // Relations, pictures, abilities or items of the book changed.
    void detailsChanged();
    void chaptersChanged();

private:
    void read();
    void readDetails();
    void arrange();
    void openChosen();
    void rescan();
    void rescanIfRenamed();
    void showOwnSave(WorkingCopy::Trigger trigger);
    bool report(const StoreResult &result, const QString &failureKey);
    bool write(const std::function<StoreResult()> &work, const QString &failureKey);

    Database &m_db;
    ToastCenter &m_toasts;
    std::optional<QString> m_bookId;
    CharacterFilter m_filter;
    std::vector<Record> m_characters;
    std::vector<Record> m_listed;
    std::vector<Record> m_relations;
    std::vector<Record> m_images;
    std::vector<Record> m_abilities;
    std::vector<Record> m_items;
    QString m_selected;
    QPointer<WorkingCopy> m_open;
    LiveQuery *m_query = nullptr;
    LiveQuery *m_chapterQuery = nullptr;
    ChapterScan *m_scan = nullptr;
    QStringList m_scannedNames;
    SaveRule m_rule = SaveRule::every(autoSaveInterval);
    bool m_asleep = false;
    mutable QHash<QString, QImage> m_avatars;
};

} // namespace tessaly
