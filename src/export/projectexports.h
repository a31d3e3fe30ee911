#pragma once

#include "export/exportfiles.h"

#include <QObject>
#include <QString>

#include <array>
#include <memory>

namespace tessaly {

class BackgroundConnection;
class Database;

// The three exports of the project view, each run on a connection of its own off the interface
// thread: the Markdown bundle of the book, the project PDF and the full backup. At most one runs
// per kind; a kind's running state ends with its result, whether it was written or not.
class ProjectExports final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ProjectExports)

public:
    enum class Kind { AiBundle, Pdf, Backup };
    static constexpr int kindCount = 3;

    explicit ProjectExports(const Database &db, QObject *parent = nullptr);
    // Waits for the exports still running.
    ~ProjectExports() override;

    bool isRunning(Kind kind) const { return m_running[size_t(kind)]; }
    bool anyRunning() const;

    // The file name offered for a kind: today's day key, the book's title made safe.
    static QString fileName(Kind kind, const QString &bookTitle);

    // Starts writing the book's export of that kind to path; false when one of the kind runs.
    bool start(Kind kind, const QString &bookId, const QString &path);

Q_SIGNALS:
    void runningChanged();
    // Pages of the PDF written so far.
    void progressed(tessaly::ProjectExports::Kind kind, int done, int total);
    void finished(tessaly::ProjectExports::Kind kind, const tessaly::ExportResult &result);

private:
    QString m_path;
    std::array<bool, kindCount> m_running{};
    std::array<std::unique_ptr<BackgroundConnection>, kindCount> m_connections;
};

} // namespace tessaly
