#include "store/preferencestore.h"

#include <QDir>
#include <QSettings>
#include <QStandardPaths>

namespace tessaly {

QString PreferenceStore::defaultPath()
{
    return QDir(QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation))
        .filePath(QStringLiteral("preferences.ini"));
}

PreferenceStore::PreferenceStore(const QString &path, QObject *parent)
    : QObject(parent)
    , m_settings(std::make_unique<QSettings>(path, QSettings::IniFormat))
{}

PreferenceStore::~PreferenceStore() = default;

std::optional<QString> PreferenceStore::value(const QString &key) const
{
    const QVariant stored = m_settings->value(key);
    if (!stored.isValid())
        return std::nullopt;
    return stored.toString();
}

void PreferenceStore::setValue(const QString &key, const QString &value)
{
    m_settings->setValue(key, value);
    m_settings->sync();
    Q_EMIT changed(key);
}

void PreferenceStore::remove(const QString &key)
{
    m_settings->remove(key);
    m_settings->sync();
    Q_EMIT changed(key);
}

} // namespace tessaly
