#pragma once

#include "store/storeresult.h"
#include "writing/textmatcher.h"

#include <QString>
#include <QStringList>

namespace tessaly {

class Database;

// Replacing found text in chapters, through the desk's saving routine: every chapter changed
// keeps a version of its text first, in the same transaction, so the replace can be undone.
class BookReplace final
{
public:
    struct Result
    {
        StoreResult result;
        int replaced = 0;         // matches replaced
        QStringList keptVersions; // one per chapter changed; restoring them undoes the replace
    };

    // index: the match of the chapter to replace, counted from 0, or -1 for every match.
    // A failure stops at that chapter; the chapters already changed stay changed and are listed.
    static Result replace(Database &db, const QStringList &chapterIds, const TextMatcher &matcher,
                          const QString &replacement, int index = -1);
    // Puts back the texts a replace wrote over; each chapter keeps the replaced text as a version.
    static StoreResult undo(Database &db, const QStringList &keptVersions);

    struct Replaced
    {
        QString html;
        int count = 0;
    };
    // The chapter's stored HTML with the matches replaced, its formatting kept: the text is
    // matched as the rich-text document shows it, and each match takes the format of its start.
    static Replaced replaceInHtml(const QString &html, const TextMatcher &matcher, const QString &replacement,
                                  int index = -1);
};

} // namespace tessaly
