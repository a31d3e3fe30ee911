#pragma once

namespace tessaly {

class AppEvents;
class CurrentBook;
class Database;
class Preferences;
class SessionStore;
class ToastCenter;

// What every view is given: the database, the two preference stores, the window-wide events,
// the current book and the toasts. Owned by the program; views hold the reference.
struct Workspace
{
    Database &db;
    Preferences &preferences;
    SessionStore &session;
    AppEvents &events;
    CurrentBook &currentBook;
    ToastCenter &toasts;
};

} // namespace tessaly
