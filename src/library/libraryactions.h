#pragma once

#include "store/record.h"
#include "store/storeresult.h"

#include <QString>

namespace tessaly {

class CurrentBook;
class Database;
struct CoverFile;

// The writes of the library's two dialogs.
class LibraryActions final
{
public:
    enum class Outcome { Saved, NothingToSave, Failed };
    struct Result
    {
        Outcome outcome = Outcome::NothingToSave;
        StoreError error = StoreError::None; // when Failed
        QString id;                          // the stored record's id when Saved
        QString coverVersion;                // createdAt of a cover stored with the book
    };

    // A fresh book for the dialog, in the most recently changed series (or none).
    static Record newBookDraft(const QString &newestSeriesId);

    // Stores the series draft with its name trimmed; a blank name stores nothing.
    static Result saveSeries(Database &db, const Record &draft);

    // Stores the book draft with its title trimmed; a blank title stores nothing at all. A book
    // without a series joins the "Untitled series" of the interface language (made when missing), a book
    // without a project gets one, and a cover picture chosen in the dialog is stored under the book's cover
    // id (or a new one) in the same transaction, so cancelling the dialog never touches the stored cover. The
    // saved book becomes current.
    static Result saveBook(Database &db, CurrentBook &currentBook, const Record &draft,
                           const CoverFile *chosenCover);
};

} // namespace tessaly
