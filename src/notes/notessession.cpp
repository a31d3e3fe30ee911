/*
 * Loads the notes of one book, keeps a filtered list and decides which note is open in a working
 * copy. read() fills m_all, arrange() derives m_listed, openChosen() swaps the working copy when
 * openId() names another note, and then listChanged goes out. m_selected holds an explicit choice
 * and is empty without one; openId() turns either case into the note to open. Pending edits are
 * offered to the store before a switch, and a refused store can keep the old note open.
 */
#include "notes/notessession.h"

#include "app/i18n.h"
#include "app/workingcopy.h"
#include "store/database.h"
#include "store/livequery.h"
#include "store/recorddefaults.h"
#include "store/tablenames.h"

#include <QCollator>
#include <QLocale>

#include <algorithm>

namespace tessaly {

namespace {

bool holds(const std::vector<Record> &notes, const QString &id)
{
    return std::any_of(notes.begin(), notes.end(),
                       [&id](const Record &note) { return textField(note, "id") == id; });
}

} // namespace

NotesSession::NotesSession(Database &db, SaveRule rule, QObject *parent)
    : QObject(parent)
    , m_db(db)
    , m_rule(rule)
{
    m_query = new LiveQuery(
        db, {Tables::notes}, [this] { read(); }, this);
}

NotesSession::~NotesSession() = default;

void NotesSession::setBook(const std::optional<QString> &bookId)
{
    if (bookId == m_bookId)
        return;
    if (m_open)
        m_open->save(); // the frame asked the view first; this only makes sure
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
    // Built on every call, so a change of language takes effect with the next arrange().
    QCollator collator{QLocale(I18n::instance().language())};
    m_listed = arrangeNotes(m_all, m_filter, collator);
    openChosen();
    Q_EMIT listChanged();
}

QString NotesSession::openId() const
{
    // The choice wins even when the filter hides it, as m_all is searched too. A chosen id found
    // in neither list leads to the first listed note.
    if (!m_selected.isEmpty() && (holds(m_listed, m_selected) || holds(m_all, m_selected)))
        return m_selected;
    // Without a choice of the author's, the note open stays open while the list moves around it.
    if (m_selected.isEmpty() && m_open && holds(m_all, m_open->key()))
        return m_open->key();
    return m_listed.empty() ? QString() : textField(m_listed.front(), "id");
}

void NotesSession::openChosen()
{
    QString id = openId();
    // save() runs only when another note is due and edits are pending. exists() is asked last, so
    // a note already gone is not held open by its failed save.
    if (m_open && m_open->key() != id && m_open->isPending() && !m_open->save().ok() && m_open->exists())
        id = m_selected = m_open->key(); // an edit that could not be stored keeps its note open
    // The same note keeps its working copy, unsaved edits included, and no signal goes out.
    if (m_open && m_open->key() == id)
        return;
    delete m_open; // its note is gone, or its edits were stored before
    if (!id.isEmpty()) {
        m_open = new WorkingCopy(m_db, {Tables::notes, id, m_rule, "updatedAt", {m_query}}, this);
        connect(m_open, &WorkingCopy::saved, this, &NotesSession::showOwnSave);
        // While the view is away, a new working copy must not run its save timer; enter() wakes
        // it.
        if (m_asleep)
            m_open->leave();
    }
    Q_EMIT openNoteChanged();
}

// The open note's own save re-reads nothing: the list takes the stored note as it was written.
void NotesSession::showOwnSave()
{
    const Record &note = m_open->stored();
    const auto row = std::find_if(m_all.begin(), m_all.end(),
                                  [this](const Record &r) { return textField(r, "id") == m_open->key(); });
    if (row == m_all.end())
        m_all.push_back(note);
    else
        *row = note;
    // A changed title or tag can move or hide the row, so the list is arranged again.
    arrange();
}

StoreResult NotesSession::select(const QString &noteId)
{
    // Compared with m_selected, not openId(): picking the note that is open by default makes it
    // the explicit choice.
    if (noteId == m_selected)
        return {};
    if (m_open && m_open->key() != noteId) {
        const StoreResult stored = m_open->save();
        if (!stored.ok())
            return stored;
    }
    m_selected = noteId;
    openChosen();
    return {};
}

StoreResult NotesSession::createNote()
{
    if (!m_bookId)
        return {};
    if (m_open) {
        const StoreResult stored = m_open->save();
        if (!stored.ok())
            return stored;
    }
    const Record note = RecordDefaults::note(*m_bookId);
    StoreResult result;
    {
        const LiveQuery::OwnWrite own(*m_query);
        result = m_db.put(Tables::notes, note);
    }
    if (!result.ok())
        return result;
    // Set before read(), so openChosen() opens the new note even when the filter hides it.
    m_selected = textField(note, "id");
    read();
    return result;
}

void NotesSession::editNote(const std::function<void(Record &)> &change)
{
    if (m_open)
        m_open->edit(change);
}

StoreResult NotesSession::saveNote()
{
    return m_open ? m_open->save() : StoreResult{};
}

StoreResult NotesSession::togglePin()
{
    if (!m_open)
        return {};
    m_open->edit([](Record &note) { note["pinned"] = !boolField(note, "pinned"); });
    // Writes the whole working copy, other pending edits included.
    return m_open->save();
}

StoreResult NotesSession::deleteNote()
{
    const QString id = m_open ? m_open->key() : QString();
    if (id.isEmpty())
        return {};
    StoreResult result;
    {
        const LiveQuery::OwnWrite own(*m_query);
        result = m_db.remove(Tables::notes, id);
    }
    if (!result.ok())
        return result;
    // Comes after the removal succeeded, so a refused one keeps the note and its edits, and before
    // read(), where openChosen() would otherwise try to save the removed note.
    delete m_open;
    m_selected.clear();
    read();
    return result;
}

StoreResult NotesSession::leave()
{
    const StoreResult result = m_open ? m_open->leave() : StoreResult{};
    // A refused store leaves the session awake, so notes opened later are not put to rest.
    m_asleep = result.ok();
    return result;
}

void NotesSession::setSaveRule(const SaveRule &rule)
{
    m_rule = rule;
    if (m_open)
        m_open->setRule(rule);
}

void NotesSession::enter()
{
    m_asleep = false;
    if (m_open)
        m_open->enter();
}

} // namespace tessaly
