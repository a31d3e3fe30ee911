#pragma once

#include <QString>

namespace tessaly {

class Database;
class ToastCenter;

// "Share for review": copies a new review link of the stored chapter to the clipboard and says so;
// warns when the chapter cannot be read. Returns the link, empty on failure.
QString shareChapterForReview(const Database &db, const QString &chapterId, ToastCenter &toasts);

} // namespace tessaly
