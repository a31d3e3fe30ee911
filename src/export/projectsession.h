#pragma once

#include "export/projectfigures.h"
#include "store/record.h"
#include "store/storeresult.h"

#include <QObject>
#include <QSet>
#include <QString>

#include <chrono>
#include <functional>
#include <optional>

namespace tessaly {

class Database;
class LiveQuery;
class WorkingCopy;

// The project sheet of the current book: the project record as a working copy stored 500 ms after
// the last change, the book's genre stored at every change, and the book's live totals. A book
// without a project record gets one with the defaults when it is shown. It shows nothing: failed
// stores come back through storeFailed() for the view's reporter, and the copy keeps the edit.
class ProjectSession final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ProjectSession)

public:
    static constexpr std::chrono::milliseconds storeDelay{500};

    explicit ProjectSession(Database &db, QObject *parent = nullptr);
    ~ProjectSession() override;

    // The book to show (none: nothing). Pending edits of the book shown before are stored first.
    void setBook(const std::optional<QString> &bookId);
    std::optional<QString> bookId() const { return m_bookId; }

    // The project record's working copy; none without a book.
    WorkingCopy *project() const { return m_project; }
    // The book record as stored (an empty object without a book).
    Record book() const;
    const ProjectFigures &figures() const { return m_figures; }
    // The read of the totals, for the view to put to sleep while it is hidden.
    LiveQuery *figuresQuery() const { return m_figuresQuery; }

    // Stores the book with the new genre at once.
    StoreResult setGenre(const QString &genre);
    // Changes the project's working copy; stored after the pause.
    void edit(const std::function<void(Record &)> &change);

    // Stores the pending project edit now (before an export reads the record).
    StoreResult save();

    // A store failed and none has succeeded since: the author's edit is only in the copy.
    bool isUnsaved() const { return m_unsaved; }

    // Stores pending edits and lets the copies sleep; a failure keeps them awake with their edits.
    // The totals' read sleeps with the view that watches it.
    StoreResult leave();
    void enter();

Q_SIGNALS:
    // The book record changed (here or elsewhere): its title and genre are shown again.
    void bookChanged();
    void figuresChanged();
    // The project record's draft was replaced (first read, changed elsewhere, taken back).
    void projectChanged();
    // A store failed; failureKey names the text for everything but the common failures.
    void storeFailed(const tessaly::StoreResult &result, const QString &failureKey);
    void unsavedChanged(bool unsaved);

private:
    void readFigures();
    void openProject();
    void follow(WorkingCopy *copy);
    StoreResult noteResult(WorkingCopy *copy, const StoreResult &result);
    void setUnsaved(bool unsaved);
    void dropCopies();

    Database &m_db;
    std::optional<QString> m_bookId;
    WorkingCopy *m_project = nullptr;
    WorkingCopy *m_book = nullptr;
    LiveQuery *m_figuresQuery = nullptr;
    ProjectFigures m_figures;
    QSet<WorkingCopy *> m_failed; // copies whose last store failed
    bool m_unsaved = false;
};

} // namespace tessaly
