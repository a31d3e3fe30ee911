#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

#include <atomic>
#include <memory>
#include <vector>

namespace tessaly {

class BackgroundConnection;
class Database;

// What the characters view needs of a book's chapters, read off the interface thread: a long
// book's chapters cost seconds to read and search, so the window never waits for them.
class ChapterScan final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ChapterScan)

public:
    struct Chapter
    {
        QString id;
        QString title;
        QString summary;
        qint64 wordCount = 0;
    };
    struct Result
    {
        std::vector<Chapter> chapters; // in chapter order
        QStringList appearances;       // ids of the chapters that name the character
    };

    ChapterScan(Database &db, QObject *parent = nullptr);
    ~ChapterScan() override;

    // Reads the book's chapters and finds the names in them on a background connection; a newer
    // scan replaces an older one, which is skipped when it has not started yet. An unsaved
    // database (no file) is read here and now.
    void scan(const QString &bookId, const QStringList &names);
    const Result &result() const { return m_result; }
    bool isRunning() const { return m_running > 0; }

    // The work itself, on any thread that owns db.
    static Result run(const Database &db, const QString &bookId, const QStringList &names);

Q_SIGNALS:
    void finished();

private:
    void take(quint64 generation, Result result);

    Database &m_db;
    std::unique_ptr<BackgroundConnection> m_connection; // made at the first scan of a file
    Result m_result;
    // The newest scan asked for, read by the background thread to skip older ones.
    std::shared_ptr<std::atomic<quint64>> m_generation = std::make_shared<std::atomic<quint64>>(0);
    int m_running = 0;
};

} // namespace tessaly
