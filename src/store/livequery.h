#pragma once

#include <QObject>
#include <QSet>
#include <QString>

#include <functional>

namespace tessaly {

class Database;

// A read that re-runs after committed transactions that wrote one of its tables. The read runs
// once at construction. Several commits within one turn of the event loop re-run it once, after
// that turn. While asleep, a change only marks the read stale; waking re-runs it once if stale.
// Reads that depend on the current book also connect the book's change to refresh().
class LiveQuery final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(LiveQuery)

public:
    // While alive, commits are the query owner's own writes and do not re-run the read.
    class OwnWrite final
    {
    public:
        explicit OwnWrite(LiveQuery &query);
        ~OwnWrite();
        OwnWrite(const OwnWrite &) = delete;
        OwnWrite &operator=(const OwnWrite &) = delete;

    private:
        LiveQuery &m_query;
    };

    LiveQuery(Database &db, const QSet<QString> &tables, std::function<void()> read,
              QObject *parent = nullptr);

    const QSet<QString> &tables() const { return m_tables; }
    bool isAwake() const { return m_awake; }
    void setAwake(bool awake);
    // How often the read has run, construction included.
    int runCount() const { return m_runCount; }

public Q_SLOTS:
    // Re-runs the read now when awake; marks it stale when asleep.
    void refresh();

private:
    void onTablesChanged(const QSet<QString> &written);
    void runIfStale();
    void run();

    QSet<QString> m_tables;
    std::function<void()> m_read;
    int m_ownWrites = 0;
    int m_runCount = 0;
    bool m_awake = true;
    bool m_stale = false;
    bool m_scheduled = false;
};

} // namespace tessaly
