#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

#include <vector>

namespace tessaly {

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

    // Reads the book's chapters and finds the names in them; a newer scan replaces an older one
    // still running. An unsaved database (no file) is read here and now.
    void scan(const QString &bookId, const QStringList &names);
    const Result &result() const { return m_result; }
    bool isRunning() const { return m_running > 0; }

    // The work itself, on any thread that owns db.
    static Result run(const Database &db, const QString &bookId, const QStringList &names);

Q_SIGNALS:
    void finished();

private:
    static Result runOnFile(const QString &path, const QString &bookId, const QStringList &names);
    void take(quint64 generation, Result result);

    Database &m_db;
    Result m_result;
    quint64 m_generation = 0;
    int m_running = 0;
};

} // namespace tessaly
