#pragma once

#include <QObject>
#include <QString>

#include <memory>
#include <optional>

class QSettings;

namespace tessaly {

// The per-installation key → text map kept beside the database (never part of a backup).
// Every write reaches the file at once.
class PreferenceStore final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(PreferenceStore)

public:
    // The file "preferences.ini" in the application's configuration folder.
    static QString defaultPath();

    explicit PreferenceStore(const QString &path = defaultPath(), QObject *parent = nullptr);
    ~PreferenceStore() override;

    std::optional<QString> value(const QString &key) const;
    void setValue(const QString &key, const QString &value);
    void remove(const QString &key);

Q_SIGNALS:
    void changed(const QString &key);

private:
    std::unique_ptr<QSettings> m_settings;
};

} // namespace tessaly
