#pragma once

#include "app/recordsession.h"
#include "app/workingcopy.h"
#include "store/chaptersummary.h"
#include "store/record.h"
#include "store/storeresult.h"
#include "storybible/lorefilter.h"

#include <QHash>
#include <QObject>
#include <QPointer>

#include <functional>
#include <optional>
#include <vector>

namespace tessaly {

class Database;
class LiveQuery;

// The abilities and items of the current book as their view shows them: one list per mode (the
// fields the rows and filters use), the filters both modes share, one selection and the selected
// record's working copy. Nothing typed is dropped: before the selection or the mode moves, and
// when the view is left, a pending edit is stored (a failed store keeps the selection where it
// is). Results are returned; the view tells the author.
class AbilitiesSession final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(AbilitiesSession)

public:
    explicit AbilitiesSession(Database &db, QObject *parent = nullptr);
    ~AbilitiesSession() override;

    QList<LiveQuery *> queries() const;
    void setBook(const std::optional<QString> &bookId);
    std::optional<QString> bookId() const;

    LoreMode mode() const { return m_mode; }
    // Stores the pending edit first; false when that failed and the mode stayed.
    bool setMode(LoreMode mode);
    const LoreFilter &filter() const { return m_filter; }
    void setFilter(const LoreFilter &filter);

    // The current mode's rows: every one in id order, and those passing the filter.
    const std::vector<Record> &rows() const;
    const std::vector<Record> &listed() const;
    const Record *row(const QString &id) const;
    // The book's characters (id order, with their names) and chapters (chapter order).
    const std::vector<Record> &characters() const;
    const std::vector<ChapterSummary> &chapters() const { return m_chapters; }
    // "Chapter {n}" and " · " with the title or "Untitled chapter"; n counts from one.
    QString chapterLabel(int index) const;
    // The name of the character, "No owner selected" for none or one that is gone.
    QString ownerName(const QString &characterId) const;

    QString selectedId() const;
    // Stores the pending edit first; false when that failed or there is no such row.
    bool select(const QString &id);
    WorkingCopy *selected() const { return m_open; }
    void edit(const std::function<void(Record &)> &change);
    // Stores the working copy with the trimmed name ("Untitled ability" / "Untitled item" in the
    // language of the moment when blank) and updatedAt now.
    StoreResult save();

    // Stores a new record of the mode's defaults, switches to that mode and selects it.
    RecordSession::Created create(LoreMode mode);
    // Deletes the selected record; the first remaining one is selected.
    RecordSession::Removed removeSelected();
    // Puts a deleted record back; it needs only the store, so it may run after the session has gone.
    std::function<StoreResult()> undoOf(const Deletions::Snapshot &before) const;

    StoreResult leave();
    void enter();

Q_SIGNALS:
    void listChanged();
    void modeChanged();
    // Another record (or none) is selected; its working copy is new.
    void selectionChanged();
    // The characters (their names) or the chapters the pickers offer changed.
    void charactersChanged();
    void chaptersChanged();
    // A store the author did not ask for failed (before the selection moved); the edit stays.
    void saveFailed(const tessaly::StoreResult &result);

private:
    RecordSession &list(LoreMode mode) const;
    RecordSession &current() const { return list(m_mode); }
    void applyFilter();
    void selectFirstIfOutside();
    void openChosen();
    bool storePending();
    void readChapters();

    Database &m_db;
    std::optional<QString> m_bookId;
    LoreMode m_mode = LoreMode::Abilities;
    LoreFilter m_filter;
    RecordSession *m_abilities = nullptr;
    RecordSession *m_items = nullptr;
    RecordSession *m_characters = nullptr;
    LiveQuery *m_chapterQuery = nullptr;
    std::vector<ChapterSummary> m_chapters;
    // Character id → name, for the rows.
    QHash<QString, QString> m_names;
    // The chapters' labels in the language they were made in.
    mutable QStringList m_chapterLabels;
    mutable QString m_labelsLanguage;
    QPointer<WorkingCopy> m_open;
    bool m_asleep = false;
};

} // namespace tessaly
