/*
 * Maps view keys to factories and aliases to the requests that stand in for them; factory() does
 * not look at aliases, so a key has to go through resolve() first.
 */
#include "app/ui/viewregistry.h"

namespace tessaly {

void ViewRegistry::add(const QString &key, Factory factory)
{
    m_factories.insert(key, std::move(factory));
}

void ViewRegistry::addAlias(const QString &key, const ViewRequest &shownAs)
{
    m_aliases.insert(key, shownAs);
}

const ViewRegistry::Factory *ViewRegistry::factory(const QString &key) const
{
    const auto it = m_factories.constFind(key);
    // Points into the hash, so a later add() can invalidate it.
    return it == m_factories.cend() ? nullptr : &*it;
}

ViewRequest ViewRegistry::resolve(const ViewRequest &request) const
{
    const auto it = m_aliases.constFind(request.viewKey);
    if (it == m_aliases.cend())
        return request;
    // One step only: an alias that leads to another alias is not followed further.
    return {it->viewKey, request.argument.isEmpty() ? it->argument : request.argument};
}

} // namespace tessaly
