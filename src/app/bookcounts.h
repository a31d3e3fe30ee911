/*
 * Holds the last counts so that reading them costs no query; refresh replaces them.
 */
#pragma once

#include <QObject>

namespace tessaly {

class CurrentBook;
class Database;

// The header's figures for the current book: chapters, characters and unresolved foreshadowing.
class BookCounts final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(BookCounts)

public:
    BookCounts(Database &db, CurrentBook &current, QObject *parent = nullptr);

    qint64 chapters() const { return m_chapters; }
    qint64 characters() const { return m_characters; }
    qint64 unresolvedForeshadowing() const { return m_unresolved; }

Q_SIGNALS:
    // Emitted after all three figures are stored, so a slot never sees a mix of old and new.
    void changed();

private:
    void refresh();
    // The SQL must contain exactly one placeholder, which receives the book id.
    qint64 countOf(const QString &sql) const;

    // Held by reference, so both objects must outlive this one.
    Database &m_db;
    CurrentBook &m_current;
    qint64 m_chapters = 0;
    qint64 m_characters = 0;
    qint64 m_unresolved = 0;
};

} // namespace tessaly
