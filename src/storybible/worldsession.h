#pragma once

#include "app/recordsession.h"
#include "app/saverule.h"
#include "app/workingcopy.h"
#include "store/record.h"
#include "store/storeresult.h"
#include "storybible/worldlist.h"

#include <QHash>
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
struct DownscaledImage;

// The world entries of the current book as the world-building view shows them: the list (the
// fields its rows, counts, filters and timeline need), the selection, and the shown entry's working
// copy. Every change of the shown entry is stored half a second after the last one, or at once for
// a choice, and before the shown entry changes or the view is left. Results are returned; the view
// tells the author.
class WorldSession final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(WorldSession)

public:
    static constexpr std::chrono::milliseconds storeDelay{500};

    explicit WorldSession(Database &db, QObject *parent = nullptr);
    ~WorldSession() override;

    // The list's read, for the view to put to sleep while hidden.
    LiveQuery *query() const;
    void setBook(const std::optional<QString> &bookId);
    std::optional<QString> bookId() const;

    // Every entry of the book in id order, and those listed (newest change first).
    const std::vector<Record> &entries() const;
    const std::vector<Record> &listed() const;
    const Record *entry(const QString &id) const;
    const WorldFilter &filter() const { return m_filter; }
    void setFilter(const WorldFilter &filter);

    bool select(const QString &entryId);
    QString selectedId() const;
    // The entry in the editor and its working copy; null for none.
    WorkingCopy *shown() const { return m_open; }
    QString shownId() const;

    // Changes the shown entry, which becomes the selected one; stored after the delay.
    void edit(const std::function<void(Record &)> &change);
    // Changes the shown entry and stores it now.
    StoreResult change(const std::function<void(Record &)> &change);
    // Stores the list of ids chosen in a picker; members and notable characters also join the
    // linked characters.
    StoreResult choose(const char *field, const QStringList &ids);
    // Stores the picture as the shown entry's image, under its asset id when it has one.
    StoreResult setImage(const DownscaledImage &image);
    // The shown entry's image asset; none without one.
    std::optional<Record> image() const;
    StoreResult save();

    // A new entry of the kind being viewed, selected.
    RecordSession::Created createEntry();
    // The entry with its image; the selection is cleared.
    StoreResult deleteEntry(const QString &entryId);
    // Every custom entry under the category, in one transaction.
    StoreResult deleteCategory(const QString &category);

    // The view is left: the pending edit is stored and the timer sleeps until enter().
    StoreResult leave();
    void enter();
    void setSaveRule(const SaveRule &rule);

Q_SIGNALS:
    void listChanged();
    // Another entry (or none) is shown; its working copy is new.
    void shownChanged();
    // A store the author did not ask for failed (the timed one, or before the shown entry
    // changed, which then stays). The edit stays pending.
    void saveFailed(const tessaly::StoreResult &result);

private:
    void openShown();
    void showOwnSave();
    bool passes(const Record &entry);
    // The stored HTML of the book's descriptions, read when a search first needs them.
    const QHash<QString, QString> &descriptions();

    Database &m_db;
    WorldFilter m_filter;
    RecordSession *m_list = nullptr;
    QPointer<WorkingCopy> m_open;
    SaveRule m_rule = SaveRule::afterQuiet(storeDelay);
    QHash<QString, QString> m_descriptions;
    int m_descriptionsRead = -1; // the list's read they belong to
    bool m_asleep = false;
};

} // namespace tessaly
