/*
 * Wraps the session store so that callers neither spell its key nor compare its value.
 */
#include "settings/sessionflags.h"

#include "store/sessionstore.h"

namespace tessaly {

namespace {
const QString kLoadingSeen = QStringLiteral("tessaly.session.loading-seen");
} // namespace

SessionFlags::SessionFlags(SessionStore &store)
    : m_store(store)
{}

bool SessionFlags::loadingSeen() const
{
    // Anything but exactly "1" reads as not seen.
    return m_store.value(kLoadingSeen) == QStringLiteral("1");
}

void SessionFlags::setLoadingSeen()
{
    m_store.setValue(kLoadingSeen, QStringLiteral("1"));
}

} // namespace tessaly
