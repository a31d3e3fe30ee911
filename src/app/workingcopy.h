#pragma once

#include "app/saverule.h"
#include "store/record.h"
#include "store/storeresult.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>
#include <optional>
#include <string>

class QTimer;

namespace tessaly {

class Database;
class LiveQuery;

// A record being edited. The draft is what the view shows and changes; edits stay pending until
// stored: on save(), by the save rule's timer, or on leave(). Nothing changed, nothing written.
// It shows nothing itself: results come back as StoreResult and signals, for the view's reporter.
//
// The stored record is followed: changed elsewhere while no edit is pending, the draft becomes it;
// changed while an edit is pending, the edit is carried over to it field by field. Changes made by
// another program, and fields both sides changed, are never written over: the pending edit is
// kept aside (keptAside()) for the author to take back or discard, and the draft becomes the
// stored record. The stored record is read again right before every write, for the same reason.
class WorkingCopy final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(WorkingCopy)

public:
    enum class Trigger { Explicit, Timed };

    struct Settings
    {
        QString table;
        QString key;
        SaveRule rule = SaveRule::explicitOnly();
        // Set to the moment of the write on every save that stores a change; empty for none.
        std::string stampField = "updatedAt";
        // The owner's reads: the copy's own writes are the owner's and do not re-run them; the
        // owner follows saved() instead.
        QList<LiveQuery *> ownerQueries = {};
    };

    WorkingCopy(Database &db, Settings settings, QObject *parent = nullptr);
    ~WorkingCopy() override;

    void setRule(const SaveRule &rule);
    const SaveRule &rule() const { return m_rule; }
    QString key() const { return m_key; }

    const Record &draft() const { return m_draft; }
    // The stored record the draft is based on (an empty object when there is none).
    const Record &stored() const { return m_stored; }
    // Whether the stored record exists (it may have been deleted elsewhere).
    bool exists() const { return m_exists; }
    bool isPending() const { return m_pending; }
    bool isAsleep() const { return m_asleep; }
    // The read that follows the stored record.
    LiveQuery *query() const { return m_query; }

    // Changes the draft; the edit is pending until stored. An edit that changes nothing is none.
    void edit(const std::function<void(Record &)> &change);
    // Stores a pending edit now. Ok when nothing was pending or it was stored; a failure keeps
    // the edit pending.
    StoreResult save();
    // Stops the timer and stores the pending edit; then sleeps (no timer, no reads) until
    // enter() or the next edit. A failed store keeps the copy awake with its edit.
    StoreResult leave();
    void enter();

    // The author's edit that met a change it must not be written over; none usually.
    const std::optional<Record> &keptAside() const { return m_keptAside; }
    // Takes the kept edit back as the pending edit, carried over to the stored record.
    void restoreKeptAside();
    void discardKeptAside();

Q_SIGNALS:
    // The draft changed without an edit here (first read, changed elsewhere, taken back):
    // bound fields show it again.
    void replaced();
    void saved(tessaly::WorkingCopy::Trigger trigger);
    // A timed save failed (the other saves return their result); the edit stays pending.
    void saveFailed(const tessaly::StoreResult &result);
    void keptAsideChanged();

private:
    void reread();
    void follow(const std::optional<Record> &stored);
    void keepAside(const Record &base);
    void scheduleSave();
    StoreResult store(Trigger trigger);

    Database &m_db;
    QString m_table;
    QString m_key;
    SaveRule m_rule;
    std::string m_stampField;
    QList<QPointer<LiveQuery>> m_ownerQueries;
    Record m_draft = Record::object();
    Record m_stored = Record::object();
    std::optional<Record> m_keptAside;
    Record m_keptBase;
    bool m_exists = false;
    bool m_pending = false;
    bool m_asleep = false;
    bool m_outsideChange = false; // another program committed since the last read
    QTimer *m_timer = nullptr;
    LiveQuery *m_query = nullptr;
};

} // namespace tessaly
