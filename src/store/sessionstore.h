#pragma once

#include <QHash>
#include <QString>

#include <optional>

namespace tessaly {

// Key → text values that last as long as the process.
class SessionStore final
{
public:
    std::optional<QString> value(const QString &key) const;
    void setValue(const QString &key, const QString &value);
    void remove(const QString &key);

private:
    QHash<QString, QString> m_values;
};

} // namespace tessaly
