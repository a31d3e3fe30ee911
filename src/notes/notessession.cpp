/*
 * Holds one book's notes, derives the filtered list from them and keeps one note open as a working
 * copy. Data flows one way: read() fills m_all, arrange() builds m_listed from it, and
 * openChosen() opens the note that openId() names. A filter change enters at arrange() and a
 * selection at openChosen(), so neither reads the database for the list. Saves of the open note
 * all pass through stamp().
 */
#include "notes/notessession.h"

#include "app/i18n.h"
#include "app/storeresultreport.h"
#include "app/toastcenter.h"
#include "app/workingcopy.h"
#include "store/clock.h"
#include "store/database.h"
#include "store/livequery.h"
#include "store/recorddefaults.h"
#include "store/tablenames.h"

#include <QCollator>
#include <QLocale>
#include <QTimer>

#include <algorithm>

namespace tessaly {

namespace {

const QString saveFailedKey = QStringLiteral("notes.saveFailed");

bool holds(const std::vector<Record> &notes, const QString &id)
{
    return std::any_of(notes.begin(), notes.end(),
                       [&id](const Record &note) { return textField(note, "id") == id; });
}

} // namespace

NotesSession::NotesSession(Database &db, ToastCenter &toasts, QObject *parent)
    : QObject(parent)
    , m_db(db)
    , m_toasts(toasts)
    , m_autoSave(new QTimer(this))
{
    m_autoSave->setInterval(autoSaveInterval);
    connect(m_autoSave, &QTimer::timeout, this, &NotesSession::autoSave);
    m_query = new LiveQuery(
        db, {Tables::notes}, [this] { read(); }, this);
}

NotesSession::~NotesSession() = default;

void NotesSession::setBook(const std::optional<QString> &bookId)
{
    if (bookId == m_bookId)
        return;
    m_bookId = bookId;
    m_selected.clear();
    m_query->refresh();
}

void NotesSession::setFilter(const NoteFilter &filter)
{
    if (filter == m_filter)
        return;
    m_filter = filter;
    arrange();
}

void NotesSession::read()
{
    m_all = m_bookId ? m_db.where(Tables::notes, QStringLiteral("bookId"), toUtf8(*m_bookId))
                     : std::vector<Record>{};
    arrange();
}

void NotesSession::arrange()
{
    QCollator collator{QLocale(I18n::instance().language())};
    m_listed = arrangeNotes(m_all, m_filter, collator);
    // The open note is settled before listChanged goes out, so a listener that asks for openNote()
    // gets the one that belongs to the new list.
    openChosen();
    Q_EMIT listChanged();
}

QString NotesSession::openId() const
{
    // A selected note that the filter hides stays open as long as the book still holds it.
    // Otherwise the first listed note opens, without m_selected being changed.
    if (!m_selected.isEmpty() && (holds(m_listed, m_selected) || holds(m_all, m_selected)))
        return m_selected;
    return m_listed.empty() ? QString() : textField(m_listed.front(), "id");
}

void NotesSession::openChosen()
{
    const QString id = openId();
    // Keeping the same working copy preserves unsaved edits when a reread or a filter change
    // arrives while the author is typing.
    if (m_open && textField(m_open->draft(), "id") == id)
        return;
    // The QPointer becomes null with the delete, so an empty id leaves openNote() null.
    delete m_open; // unsaved edits of the note left go with it
    if (id.isEmpty()) {
        m_autoSave->stop();
    } else {
        m_open = new WorkingCopy(m_db, m_toasts, Tables::notes, id, saveFailedKey, this);
        // Starting a running timer restarts it, so each newly opened note gets a full interval
        // before its first automatic save.
        m_autoSave->start();
    }
    Q_EMIT openNoteChanged();
}

void NotesSession::select(const QString &noteId)
{
    if (noteId == m_selected)
        return;
    m_selected = noteId;
    openChosen();
}

bool NotesSession::createNote()
{
    if (!m_bookId)
        return false;
    const Record note = RecordDefaults::note(*m_bookId);
    StoreResult result;
    {
        // The guard spans just the write and is gone before read() reloads the list directly.
        const LiveQuery::OwnWrite own(*m_query);
        result = m_db.put(Tables::notes, note);
    }
    if (!reportStoreResult(m_toasts, result, saveFailedKey))
        return false;
    // Selecting before the read makes openChosen() open the new note, even when the current filter
    // hides it.
    m_selected = textField(note, "id");
    read();
    return true;
}

void NotesSession::editNote(const std::function<void(Record &)> &change)
{
    if (m_open)
        m_open->edit(change);
}

bool NotesSession::stamp()
{
    if (!m_open)
        return false;
    m_open->edit([](Record &note) { note["updatedAt"] = toUtf8(Clock::nowIso()); });
    return m_open->save();
}

bool NotesSession::saveNote()
{
    return stamp();
}

bool NotesSession::togglePin()
{
    if (!m_open)
        return false;
    // The pin is flipped in the working copy, so stamp() saves it together with any pending edits.
    m_open->edit([](Record &note) { note["pinned"] = !boolField(note, "pinned"); });
    return stamp();
}

bool NotesSession::deleteNote()
{
    const QString id = m_open ? textField(m_open->draft(), "id") : QString();
    if (id.isEmpty())
        return false;
    StoreResult result;
    {
        const LiveQuery::OwnWrite own(*m_query);
        result = m_db.remove(Tables::notes, id);
    }
    if (!reportStoreResult(m_toasts, result, QStringLiteral("common.deleteFailed")))
        return false;
    delete m_open;
    m_selected.clear();
    read();
    return true;
}

bool NotesSession::flush()
{
    // Having no open note or nothing pending counts as success; false means that a needed save
    // failed.
    return !m_open || !m_open->isPending() || stamp();
}

void NotesSession::autoSave()
{
    if (stamp())
        m_toasts.success(translate(QStringLiteral("common.autoSaved")));
}

} // namespace tessaly
