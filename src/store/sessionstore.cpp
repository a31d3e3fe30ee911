/*
 * Keeps text values in an in-memory hash, where a key that was never set reads as nothing and so
 * differs from a stored empty string.
 */
#include "store/sessionstore.h"

namespace tessaly {

std::optional<QString> SessionStore::value(const QString &key) const
{
    const auto it = m_values.constFind(key);
    if (it == m_values.cend())
        return std::nullopt;
    return *it;
}

void SessionStore::setValue(const QString &key, const QString &value)
{
    m_values.insert(key, value);
}

void SessionStore::remove(const QString &key)
{
    m_values.remove(key);
}

} // namespace tessaly
