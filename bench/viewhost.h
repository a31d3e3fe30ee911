#pragma once

#include "ai/aiservices.h"
#include "app/appevents.h"
#include "app/currentbook.h"
#include "app/toastcenter.h"
#include "app/workspace.h"
#include "store/preferences.h"
#include "store/preferencestore.h"
#include "store/sessionstore.h"

namespace tessaly::bench {

// What a view needs of the application around it, with the book current.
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
        , ai(db, preferences)
    {
        currentBook.setId(bookId);
    }
};

} // namespace tessaly::bench
