/*
 * Keeps the project sheet of one book editable and stored. setBook() replaces two working copies,
 * one for the book and one for its project record, and refreshes the totals. Results of stores
 * come together in noteResult() and in the saved signal, which maintain the set of failed copies
 * behind the unsaved state. The totals come from a live query on the chapters table and are
 * announced when they differ from the last ones.
 */
#include "export/projectsession.h"

#include "app/workingcopy.h"
#include "store/database.h"
#include "store/livequery.h"
#include "store/recorddefaults.h"
#include "store/tablenames.h"

namespace tessaly {

namespace {

constexpr const char *kProjectFailure = "project.saveFailed";
constexpr const char *kGenreFailure = "project.genreSaveFailed";

} // namespace

ProjectSession::ProjectSession(Database &db, QObject *parent)
    : QObject(parent)
    , m_db(db)
{
    m_figuresQuery = new LiveQuery(
        db, {Tables::chapters}, [this] { readFigures(); }, this);
}

ProjectSession::~ProjectSession() = default;

void ProjectSession::setBook(const std::optional<QString> &bookId)
{
    // Choosing the same book again changes nothing, so its copies and their pending edits stay.
    if (bookId == m_bookId && (m_project || !bookId))
        return;
    // Pending edits must be stored while the old copies still exist, so this comes before
    // dropCopies().
    leave();
    dropCopies();
    m_bookId = bookId;
    // The set holds pointers to the copies just deleted.
    m_failed.clear();
    setUnsaved(false);
    if (bookId) {
        m_book = new WorkingCopy(m_db, {Tables::books, *bookId}, this);
        connect(m_book, &WorkingCopy::replaced, this, &ProjectSession::bookChanged);
        follow(m_book);
        m_project =
            new WorkingCopy(m_db, {Tables::projects, *bookId, SaveRule::afterQuiet(storeDelay)}, this);
        connect(m_project, &WorkingCopy::replaced, this, &ProjectSession::projectChanged);
        follow(m_project);
        // Needs m_bookId and the connections above, because it may store defaults right away.
        openProject();
    }
    // Changing the book does not touch the chapters table, so the query has to be told to read
    // again.
    m_figuresQuery->refresh();
    Q_EMIT bookChanged();
}

void ProjectSession::follow(WorkingCopy *copy)
{
    connect(copy, &WorkingCopy::saved, this, [this, copy] {
        // Failures are kept per copy: if the genre fails to store and the project then succeeds,
        // the book's copy is still in the set and the state stays unsaved.
        m_failed.remove(copy);
        setUnsaved(!m_failed.isEmpty());
    });
    connect(copy, &WorkingCopy::saveFailed, this,
            [this, copy](const StoreResult &result) { noteResult(copy, result); });
}

// The record is read once at construction; a book without one gets the defaults stored.
void ProjectSession::openProject()
{
    if (m_project->exists())
        return;
    const Record defaults = RecordDefaults::project(*m_bookId);
    m_project->edit([&](Record &project) { project = defaults; });
    // Stored now instead of after the quiet time, so the record exists as soon as the book is
    // shown.
    noteResult(m_project, m_project->save());
}

void ProjectSession::dropCopies()
{
    // The member is null before the deletion starts, so code reached during it finds no
    // half-destroyed copy.
    delete std::exchange(m_project, nullptr);
    delete std::exchange(m_book, nullptr);
}

Record ProjectSession::book() const
{
    return m_book ? m_book->draft() : Record::object();
}

StoreResult ProjectSession::setGenre(const QString &genre)
{
    if (!m_book || !m_book->exists())
        return {};
    m_book->edit([&](Record &book) { book["genre"] = toUtf8(genre); });
    return noteResult(m_book, m_book->save());
}

void ProjectSession::edit(const std::function<void(Record &)> &change)
{
    if (m_project)
        m_project->edit(change);
}

StoreResult ProjectSession::save()
{
    return m_project ? noteResult(m_project, m_project->save()) : StoreResult{};
}

StoreResult ProjectSession::leave()
{
    for (WorkingCopy *copy : {m_book, m_project}) {
        if (!copy)
            continue;
        const StoreResult result = copy->leave();
        if (!result.ok())
            return noteResult(copy, result);
    }
    return {};
}

void ProjectSession::enter()
{
    for (WorkingCopy *copy : {m_book, m_project})
        if (copy)
            copy->enter();
}

StoreResult ProjectSession::noteResult(WorkingCopy *copy, const StoreResult &result)
{
    // A success is merely passed through; taking the copy out of the set is left to the saved
    // signal.
    if (!result.ok()) {
        m_failed.insert(copy);
        setUnsaved(true);
        // The genre is the one field this class edits in the book's copy, so a failure there gets
        // the genre text.
        Q_EMIT storeFailed(result, QString::fromLatin1(copy == m_book ? kGenreFailure : kProjectFailure));
    }
    return result;
}

void ProjectSession::setUnsaved(bool unsaved)
{
    if (unsaved == m_unsaved)
        return;
    m_unsaved = unsaved;
    Q_EMIT unsavedChanged(unsaved);
}

void ProjectSession::readFigures()
{
    const ProjectFigures figures = m_bookId ? ProjectFigures::read(m_db, *m_bookId) : ProjectFigures{};
    // Edits to other books' chapters can trigger this read too; equal totals end here without a
    // signal.
    if (figures == m_figures)
        return;
    m_figures = figures;
    Q_EMIT figuresChanged();
}

} // namespace tessaly
