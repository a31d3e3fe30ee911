#pragma once

#include "ai/aiendpoints.h"
#include "ai/aiservices.h"
#include "app/appevents.h"
#include "app/currentbook.h"
#include "app/memorycredentialstore.h"
#include "app/toastcenter.h"
#include "app/workspace.h"
#include "store/preferences.h"
#include "store/preferencestore.h"
#include "store/sessionstore.h"

#include <memory>

namespace tessaly::bench {

// What a book view needs of the application around it, on the book as current. Keys rest in
// memory: the system's credential store is not what the benches measure.
struct ViewHost
{
    PreferenceStore preferenceStore;
    Preferences preferences{preferenceStore};
    SessionStore sessionStore;
    AppEvents events;
    CurrentBook currentBook;
    ToastCenter toasts;
    Workspace workspace;
    AiServices ai;

    ViewHost(Database &db, const QString &bookId)
        : workspace{db, preferences, sessionStore, events, currentBook, toasts}
        , ai(db, std::make_unique<MemoryCredentialStore>(), AiEndpoints{})
    {
        currentBook.setId(bookId);
    }
};

} // namespace tessaly::bench
