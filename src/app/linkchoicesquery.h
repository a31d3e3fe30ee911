#pragma once

#include "app/linkchoices.h"

#include <QObject>

namespace tessaly {

class CurrentBook;
class Database;
class LiveQuery;

// The link choices of the current book, read once for every picker that offers them and read
// again when the book, its chapters or its characters change.
class LinkChoicesQuery final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(LinkChoicesQuery)

public:
    LinkChoicesQuery(Database &db, CurrentBook &currentBook, QObject *parent = nullptr);
    ~LinkChoicesQuery() override;

    const LinkChoices &choices() const { return m_choices; }
    // The read, for the view to put to sleep while hidden.
    LiveQuery *query() const { return m_query; }

Q_SIGNALS:
    void changed(const tessaly::LinkChoices &choices);

private:
    void read();

    Database &m_db;
    CurrentBook &m_currentBook;
    LinkChoices m_choices;
    LiveQuery *m_query = nullptr;
};

} // namespace tessaly
