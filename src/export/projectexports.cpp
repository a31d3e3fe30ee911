/*
 * Runs the project view's exports in the background and reports back on the thread of the owning
 * object. start() marks the kind as running, hands the job to that kind's connection and returns
 * at once. Progress and the result come back as signals, and the arrival of the result frees the
 * kind for another start.
 */
#include "export/projectexports.h"

#include "export/backupdocument.h"
#include "export/markdownexport.h"
#include "export/projectdocument.h"
#include "store/backgroundconnection.h"
#include "store/clock.h"
#include "store/database.h"

#include <algorithm>

namespace tessaly {

ProjectExports::ProjectExports(const Database &db, QObject *parent)
    : QObject(parent)
    , m_path(db.path())
{}

// m_connections is the last member and so is destroyed first, which means running jobs are waited
// for while the other members still exist.
ProjectExports::~ProjectExports() = default;

bool ProjectExports::anyRunning() const
{
    return std::any_of(m_running.begin(), m_running.end(), [](bool running) { return running; });
}

QString ProjectExports::fileName(Kind kind, const QString &bookTitle)
{
    const QString today = Clock::todayKey();
    switch (kind) {
    case Kind::AiBundle:
        return bookMarkdownFileName(bookTitle, today);
    case Kind::Pdf:
        return projectPdfFileName(bookTitle, today);
    case Kind::Backup:
        break;
    }
    return backupFileName(today);
}

bool ProjectExports::start(Kind kind, const QString &bookId, const QString &path)
{
    // The enum value is the index into both arrays, so a new kind also needs a larger kindCount.
    const size_t index = size_t(kind);
    if (m_running[index])
        return false;
    auto &connection = m_connections[index];
    // Opened at the first export of the kind and kept for later ones.
    if (!connection)
        connection = std::make_unique<BackgroundConnection>(m_path, BackgroundConnection::Access::Read);
    m_running[index] = true;
    Q_EMIT runningChanged();
    // Posted to this object: the destructor waits for the job, and posts to a gone object drop.
    const DocumentPdfProgress progress = [this, kind](int done, int total) {
        // The callback runs within the job, so the signal is queued to this object's thread
        // instead of being emitted from there.
        QMetaObject::invokeMethod(
            this, [this, kind, done, total] { Q_EMIT progressed(kind, done, total); }, Qt::QueuedConnection);
        return true;
    };
    connection
        ->run<ExportResult>(
            [kind, bookId, path, progress](Database &db) {
                switch (kind) {
                case Kind::AiBundle:
                    return exportBookMarkdown(db, bookId, path);
                case Kind::Pdf:
                    return writeProjectPdf(db, bookId, path, progress);
                case Kind::Backup:
                    break;
                }
                // A backup covers the whole database, so bookId plays no part in it.
                return exportFullBackup(db, path);
            },
            [](const QString &detail) {
                return ExportResult{false, detail, {}};
            })
        .then(this, [this, kind, index](const ExportResult &result) {
            // Cleared before the signals, so a slot connected to finished() can start the same
            // kind again.
            m_running[index] = false;
            Q_EMIT runningChanged();
            Q_EMIT finished(kind, result);
        });
    return true;
}

} // namespace tessaly
