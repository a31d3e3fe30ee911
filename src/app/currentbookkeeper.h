#pragma once

#include "store/record.h"

#include <QObject>
#include <QString>
#include <QStringList>

#include <optional>

namespace tessaly {

class CurrentBook;
class Database;
class Preferences;

// Keeps the current book valid while books come and go: the kept id while it names a book, else
// the first book in primary-key order, else none. The choice is stored in the preferences.
class CurrentBookKeeper final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(CurrentBookKeeper)

public:
    // Starts from the stored id and re-evaluates after every write to books.
    CurrentBookKeeper(Database &db, Preferences &preferences, CurrentBook &current,
                      QObject *parent = nullptr);

    static std::optional<QString> choose(const std::optional<QString> &kept,
                                         const QStringList &bookIdsInKeyOrder);

    // The current book's record, or none.
    const std::optional<Record> &book() const { return m_book; }

Q_SIGNALS:
    // The current book changed or its record was rewritten.
    void bookChanged();

private:
    void reevaluate();
    void apply(const std::optional<QString> &id);

    Database &m_db;
    Preferences &m_preferences;
    CurrentBook &m_current;
    std::optional<Record> m_book;
};

} // namespace tessaly
