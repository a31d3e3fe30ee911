#pragma once

#include "app/workingcopy.h"
#include "notes/notelist.h"
#include "store/record.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <chrono>
#include <optional>
#include <vector>

class QTimer;

namespace tessaly {

class Database;
class LiveQuery;
class ToastCenter;

// The notes of the current book: the filtered list, the selection and the open note. The open
// note is a working copy: "Save note" and the pin store it, an automatic save stores it every 30
// seconds while it is open, and opening another note drops its edits since the last save.
class NotesSession final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(NotesSession)

public:
    static constexpr std::chrono::seconds autoSaveInterval{30};

    NotesSession(Database &db, ToastCenter &toasts, QObject *parent = nullptr);
    ~NotesSession() override;

    // The read of the book's notes, for the view to put to sleep while hidden.
    LiveQuery *query() const { return m_query; }
    void setBook(const std::optional<QString> &bookId);
    bool hasBook() const { return m_bookId.has_value(); }

    const NoteFilter &filter() const { return m_filter; }
    void setFilter(const NoteFilter &filter);
    // The notes that pass the filter, in list order.
    const std::vector<Record> &listed() const { return m_listed; }

    void select(const QString &noteId);
    QString selectedId() const { return m_selected; }
    // The note in the editor (empty for none) and its working copy (null for none).
    QString openId() const;
    WorkingCopy *openNote() const { return m_open; }

    // Stores a new note of the book and selects it.
    bool createNote();
    // Edits of the open note's working copy.
    void editNote(const std::function<void(Record &)> &change);
    // Stores the open note with updatedAt now.
    bool saveNote();
    // Flips the pin and stores the note at once.
    bool togglePin();
    // Deletes the open note and clears the selection.
    bool deleteNote();
    // Stores pending edits of the open note, as when the view is left.
    bool flush();

Q_SIGNALS:
    void listChanged();
    // Another note (or none) is open in the editor; its working copy is new.
    void openNoteChanged();

private:
    void read();
    void arrange();
    void openChosen();
    bool stamp();
    void autoSave();

    Database &m_db;
    ToastCenter &m_toasts;
    std::optional<QString> m_bookId;
    NoteFilter m_filter;
    std::vector<Record> m_all;
    std::vector<Record> m_listed;
    QString m_selected;
    QPointer<WorkingCopy> m_open;
    LiveQuery *m_query = nullptr;
    QTimer *m_autoSave = nullptr;
};

} // namespace tessaly
