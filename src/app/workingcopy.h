#pragma once

#include "store/record.h"
#include "store/storeresult.h"

#include <QObject>
#include <QString>

#include <chrono>
#include <functional>

class QTimer;

namespace tessaly {

class Database;
class LiveQuery;
class ToastCenter;

// A record being edited. The draft is what the view shows and changes; it is stored on save(),
// after a pause in the edits (AutoSave::AfterPause) or at most once per period while edits go on
// (AutoSave::Periodically). When the stored record changes elsewhere and no edit is pending, the
// draft is replaced by it; a pending edit wins and is stored over it. A failed save is reported
// (reportStoreResult) and keeps the edit pending, so nothing is lost.
class WorkingCopy final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(WorkingCopy)

public:
    enum class AutoSave { Never, AfterPause, Periodically };

    // failureKey: the view's own text for a failed save other than a full storage.
    WorkingCopy(Database &db, ToastCenter &toasts, const QString &table, const QString &key,
                const QString &failureKey, QObject *parent = nullptr);
    ~WorkingCopy() override;

    void setAutoSave(AutoSave mode, std::chrono::milliseconds wait = {});

    const Record &draft() const { return m_draft; }
    // Whether the stored record exists (it may have been deleted elsewhere).
    bool exists() const { return m_exists; }
    bool isPending() const { return m_pending; }
    // The read that follows the stored record, for the view to put to sleep while hidden.
    LiveQuery *query() const { return m_query; }

    // Changes the draft; the edit is pending until stored.
    void edit(const std::function<void(Record &)> &change);
    // Stores a pending edit now. True when nothing was pending or it was stored.
    bool save();
    // The same, for leave(): false keeps the view where it is, with the edit.
    bool flush() { return save(); }

Q_SIGNALS:
    // The draft was replaced by the stored record (changed elsewhere, or first read).
    void replaced();
    void saved();
    void saveFailed(const tessaly::StoreResult &result);

private:
    void reread();
    void scheduleSave();

    Database &m_db;
    ToastCenter &m_toasts;
    QString m_table;
    QString m_key;
    QString m_failureKey;
    Record m_draft;
    bool m_exists = false;
    bool m_pending = false;
    AutoSave m_mode = AutoSave::Never;
    QTimer *m_timer = nullptr;
    LiveQuery *m_query = nullptr;
};

} // namespace tessaly
