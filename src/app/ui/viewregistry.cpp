#include "app/ui/viewregistry.h"

#include <QHash>

namespace tessaly {

namespace {
QHash<QString, ViewRegistry::Factory> &factories()
{
    static QHash<QString, ViewRegistry::Factory> map;
    return map;
}
} // namespace

void ViewRegistry::registerView(const QString &key, Factory factory)
{
    factories().insert(key, std::move(factory));
}

const ViewRegistry::Factory *ViewRegistry::factory(const QString &key)
{
    const auto it = factories().constFind(key);
    return it == factories().cend() ? nullptr : &*it;
}

} // namespace tessaly
