#pragma once

namespace tessaly {

class SessionStore;

// The typed keys of the per-session store.
class SessionFlags final
{
public:
    explicit SessionFlags(SessionStore &store);

    // "tessaly.session.loading-seen": the start-up loading screen was shown in this run.
    bool loadingSeen() const;
    void setLoadingSeen();

private:
    SessionStore &m_store;
};

} // namespace tessaly
