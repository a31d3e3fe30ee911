#pragma once

#include <QObject>
#include <QSet>
#include <QString>

#include <functional>

namespace tessaly {

class Database;

// A read that re-runs after every committed transaction that wrote one of its tables. The read
// runs once at construction. Reads that depend on the current book also connect the book's
// change to refresh().
class LiveQuery final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(LiveQuery)

public:
    LiveQuery(Database &db, const QSet<QString> &tables, std::function<void()> read,
              QObject *parent = nullptr);

    const QSet<QString> &tables() const { return m_tables; }

public Q_SLOTS:
    void refresh();

private:
    void onTablesChanged(const QSet<QString> &written);

    QSet<QString> m_tables;
    std::function<void()> m_read;
};

} // namespace tessaly
