#pragma once

#include "app/saverule.h"
#include "app/workingcopy.h"
#include "notes/notelist.h"
#include "store/record.h"
#include "store/storeresult.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <chrono>
#include <optional>
#include <vector>

namespace tessaly {

class Database;
class LiveQuery;

// The notes of the current book: the filtered list, the selection and the open note. The open
// note is a working copy: "Save note" and the pin store it, and while the view is shown its
// edits are stored every 30 seconds. Opening another note, leaving the view or changing the book
// stores the open note's edits first; a note nobody changed is never written. Results come back
// to the caller; the session shows nothing.
class NotesSession final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(NotesSession)

public:
    static constexpr std::chrono::seconds autoSaveInterval{30};

    explicit NotesSession(Database &db, SaveRule rule = SaveRule::every(autoSaveInterval),
                          QObject *parent = nullptr);
    ~NotesSession() override;

    // The read of the book's notes, for the view to put to sleep while hidden.
    LiveQuery *query() const { return m_query; }
    void setBook(const std::optional<QString> &bookId);
    bool hasBook() const { return m_bookId.has_value(); }

    const NoteFilter &filter() const { return m_filter; }
    void setFilter(const NoteFilter &filter);
    // The notes that pass the filter, in list order.
    const std::vector<Record> &listed() const { return m_listed; }

    // Stores the open note's edits, then opens the note; a failed store keeps the open note.
    StoreResult select(const QString &noteId);
    QString selectedId() const { return m_selected; }
    // The note in the editor (empty for none) and its working copy (null for none).
    QString openId() const;
    WorkingCopy *openNote() const { return m_open; }

    // Stores a new note of the book and selects it.
    StoreResult createNote();
    // Edits of the open note's working copy.
    void editNote(const std::function<void(Record &)> &change);
    // Stores the open note's edits now.
    StoreResult saveNote();
    // Flips the pin and stores the note at once.
    StoreResult togglePin();
    // Deletes the open note and clears the selection.
    StoreResult deleteNote();
    // The view is left: stores the open note's edits and stops its timer until enter().
    StoreResult leave();
    void enter();
    // How open notes save by themselves: every 30 seconds unless a test says otherwise.
    void setSaveRule(const SaveRule &rule);

Q_SIGNALS:
    void listChanged();
    // Another note (or none) is open in the editor; its working copy is new.
    void openNoteChanged();

private:
    void read();
    void arrange();
    void openChosen();
    void showOwnSave();

    Database &m_db;
    SaveRule m_rule;
    std::optional<QString> m_bookId;
    NoteFilter m_filter;
    std::vector<Record> m_all;
    std::vector<Record> m_listed;
    QString m_selected;
    QPointer<WorkingCopy> m_open;
    LiveQuery *m_query = nullptr;
    bool m_asleep = false;
};

} // namespace tessaly
