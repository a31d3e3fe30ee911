#pragma once

#include <QFuture>
#include <QPromise>
#include <QString>
#include <QThreadPool>

#include <functional>
#include <memory>

namespace tessaly {

class Database;

// A connection of the store's own to the workspace file, on a thread of its own, for reads and
// writes that must not hold up the interface thread. Jobs run one at a time in the order given.
// The connection is opened at the first job (for reading only, or for writing) and closed on
// destruction, which waits for every job given.
class BackgroundConnection final
{
    Q_DISABLE_COPY_MOVE(BackgroundConnection)

public:
    enum class Access { Read, Write };

    BackgroundConnection(QString path, Access access);
    ~BackgroundConnection();

    QString path() const { return m_path; }

    // Runs work on the connection. When the file cannot be opened, the result is unopened(detail)
    // when given, else a default T.
    template <typename T>
    QFuture<T> run(std::function<T(Database &)> work, std::function<T(const QString &)> unopened = {})
    {
        return runWatched<T>([work = std::move(work)](Database &db, QPromise<T> &) { return work(db); },
                             std::move(unopened));
    }

    // The same, work given the job's promise: to report progress, and to see that the future was
    // cancelled (its result is then dropped) and stop early.
    template <typename T>
    QFuture<T> runWatched(std::function<T(Database &, QPromise<T> &)> work,
                          std::function<T(const QString &)> unopened = {})
    {
        auto promise = std::make_shared<QPromise<T>>();
        QFuture<T> future = promise->future();
        promise->start();
        post([promise, work = std::move(work), unopened = std::move(unopened)](Database *db,
                                                                               const QString &detail) {
            if (db)
                promise->addResult(work(*db, *promise));
            else
                promise->addResult(unopened ? unopened(detail) : T{});
            promise->finish();
        });
        return future;
    }

private:
    // job gets the connection, or nullptr and the reason it could not be opened.
    void post(std::function<void(Database *, const QString &)> job);
    Database *connection(QString *detail);

    QString m_path;
    Access m_access;
    QThreadPool m_thread;
    std::unique_ptr<Database> m_db; // made, used and closed on m_thread only
};

} // namespace tessaly
