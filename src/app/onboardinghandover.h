#pragma once

#include "app/viewrequest.h"
#include "store/storeresult.h"

#include <QString>

namespace tessaly {

class CurrentBook;
class Database;

// What the onboarding tour hands over when it finishes.
struct FirstBookRequest
{
    QString bookTitle;
    QString firstChapterTitle; // optional; blank makes no chapter
    QString genre;             // "wuxia", "urban", "fantasy" or "other"
};

struct FirstBookResult
{
    StoreResult result;
    QString bookId;
    QString chapterId; // empty when no chapter was made

    // Where the author starts writing: the desk, on the first chapter when there is one.
    ViewRequest landing() const;
};

// The frame's side of the onboarding tour: when it is due, and creating the first book.
class OnboardingHandOver final
{
public:
    static const QString settingKey;
    static const QString currentVersion;

    // True unless "ui.onboarding" says the current tour was completed.
    static bool isDue(const Database &db);
    // Stores {completed: true, version: current}.
    static StoreResult markCompleted(Database &db);

    // The genre's display text in the current language; unknown genres read as "other".
    static QString genreText(const QString &genre);

    // Creates a series, its book, the book's project and, for a non-blank chapter title, the first
    // chapter, and marks the tour completed, all in one transaction with one timestamp: a tour
    // that made its book never shows again to make a second one. On success the book becomes
    // current; on failure nothing is stored and the current book stays.
    static FirstBookResult createFirstBook(Database &db, CurrentBook &current,
                                           const FirstBookRequest &request);
};

} // namespace tessaly
