#pragma once

#include <QString>

namespace tessaly {

class Database;
class ToastCenter;

// Adds a word to the stored custom dictionary at once and says so in a toast (a warning when the
// write fails). Returns whether it was stored.
bool storeCustomWord(Database &db, ToastCenter &toasts, const QString &input);
// Adds a word to the stored ignored words at once; only a failed write is reported.
bool storeIgnoredWord(Database &db, ToastCenter &toasts, const QString &input);

} // namespace tessaly
