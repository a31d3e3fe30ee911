/*
 * Keeps the preferences in a map in memory and copies them to an INI file later. A change updates
 * the map, sets m_dirty and starts the timer; its timeout hands a copy of the whole map to a
 * background thread. flush() does the same work synchronously. The map, m_dirty and the timer stay
 * with the owner's thread, and at most one write runs at a time.
 */
#include "store/preferencestore.h"

#include <QCoreApplication>
#include <QDir>
#include <QSettings>
#include <QStandardPaths>

#include <chrono>

namespace tessaly {

namespace {

// QSettings replaces the file through a temporary one, so a crash mid-write leaves the old file.
bool writeFile(const QString &path, const QHash<QString, QVariant> &values)
{
    QSettings settings(path, QSettings::IniFormat);
    // Drops the keys already in the file, so that those removed from the map disappear there too.
    settings.clear();
    for (auto entry = values.begin(); entry != values.end(); ++entry)
        settings.setValue(entry.key(), entry.value());
    settings.sync();
    return settings.status() == QSettings::NoError;
}

} // namespace

QString PreferenceStore::defaultPath()
{
    return QDir(QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation))
        .filePath(QStringLiteral("preferences.ini"));
}

PreferenceStore::PreferenceStore(const QString &path, QObject *parent)
    : QObject(parent)
    , m_path(path)
{
    const QSettings settings(path, QSettings::IniFormat);
    for (const QString &key : settings.allKeys())
        m_values.insert(key, settings.value(key));
    m_timer.setSingleShot(true);
    m_timer.setInterval(writeDelayMs);
    connect(&m_timer, &QTimer::timeout, this, &PreferenceStore::startWrite);
    if (QCoreApplication::instance() != nullptr)
        connect(QCoreApplication::instance(), &QCoreApplication::aboutToQuit, this, &PreferenceStore::flush);
}

PreferenceStore::~PreferenceStore()
{
    flush();
}

std::optional<QString> PreferenceStore::value(const QString &key) const
{
    const auto stored = m_values.constFind(key);
    if (stored == m_values.constEnd())
        return std::nullopt;
    return stored->toString();
}

void PreferenceStore::setValue(const QString &key, const QString &value)
{
    m_values.insert(key, value);
    changedNow(key);
}

void PreferenceStore::remove(const QString &key)
{
    m_values.remove(key);
    changedNow(key);
}

// The timer is not restarted by later changes: steady changes still reach the file every
// writeDelayMs.
void PreferenceStore::changedNow(const QString &key)
{
    m_dirty = true;
    if (!m_timer.isActive())
        m_timer.start();
    // Emitted last, so that a slot calling value() already sees the change.
    Q_EMIT changed(key);
}

// A finished background write stays in m_writing until the next write or flush() collects it.
bool PreferenceStore::isWriting() const
{
    return m_dirty ||
           (m_writing.valid() && m_writing.wait_for(std::chrono::seconds(0)) != std::future_status::ready);
}

void PreferenceStore::startWrite()
{
    if (m_writing.valid()) {
        // Assigning over the future of a running std::async would block until it ends, so the
        // timer is started again instead and m_dirty stays set.
        if (m_writing.wait_for(std::chrono::seconds(0)) != std::future_status::ready) {
            m_timer.start();
            return;
        }
        m_writing.get();
    }
    if (!m_dirty)
        return;
    // Cleared before the write starts: a change made during it sets the flag again and gets a
    // write of its own. std::async takes its own copy of the map, so later changes do not reach
    // the running write.
    m_dirty = false;
    m_writing = std::async(std::launch::async, writeFile, m_path, m_values);
}

bool PreferenceStore::finishWrite()
{
    // get() waits for the write and empties m_writing; with none pending the answer is true.
    return !m_writing.valid() || m_writing.get();
}

bool PreferenceStore::flush()
{
    m_timer.stop();
    // The background write has to end first, or its older map could replace the newer one written
    // below.
    bool written = finishWrite();
    if (m_dirty) {
        m_dirty = false;
        written = writeFile(m_path, m_values);
    }
    return written;
}

} // namespace tessaly
