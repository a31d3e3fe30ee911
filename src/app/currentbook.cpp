/*
 * Holds one optional book id and announces each real change; both setters end in replaceVanished,
 * which stores the id before it signals, so listeners read the new value.
 */
#include "app/currentbook.h"

namespace tessaly {

CurrentBook::CurrentBook(QObject *parent)
    : QObject(parent)
{}

void CurrentBook::setGuard(Guard guard)
{
    m_guard = std::move(guard);
}

bool CurrentBook::setId(const std::optional<QString> &id)
{
    if (id == m_id)
        return true;
    if (m_guard && !m_guard())
        return false;
    replaceVanished(id);
    return true;
}

void CurrentBook::replaceVanished(const std::optional<QString> &id)
{
    if (id == m_id)
        return;
    m_id = id;
    Q_EMIT changed(m_id);
}

} // namespace tessaly
