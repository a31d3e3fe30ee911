#pragma once

#include <QHash>
#include <QObject>
#include <QString>
#include <QTimer>
#include <QVariant>

#include <future>
#include <optional>

namespace tessaly {

// The per-installation key → text map kept beside the database (never part of a backup).
// Reads and writes go to the map in memory at once. The file is written off the interface
// thread, all changes of a short while at once (one write for a burst of changes, however large
// the file), and atomically: a crash loses at most the changes of the last writeDelayMs, and
// flush() (also run on quit and by the destructor) leaves nothing unwritten.
class PreferenceStore final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(PreferenceStore)

public:
    static constexpr int writeDelayMs = 400;

    // The file "preferences.ini" in the application's configuration folder.
    static QString defaultPath();

    explicit PreferenceStore(const QString &path = defaultPath(), QObject *parent = nullptr);
    ~PreferenceStore() override;

    std::optional<QString> value(const QString &key) const;
    void setValue(const QString &key, const QString &value);
    void remove(const QString &key);

    // Writes every change not yet in the file and waits for it; true when the file holds them.
    bool flush();
    // A write is due or under way.
    bool isWriting() const;

Q_SIGNALS:
    void changed(const QString &key);

private:
    void changedNow(const QString &key);
    // Hands the current map to a background write, unless one is still running (then the timer
    // comes back for it).
    void startWrite();
    bool finishWrite();

    QString m_path;
    QHash<QString, QVariant> m_values;
    QTimer m_timer;
    bool m_dirty = false;
    std::future<bool> m_writing;
};

} // namespace tessaly
