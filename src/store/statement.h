#pragma once

#include "store/record.h"

#include <QString>
#include <QVariant>

#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

namespace tessaly {

// A table or column name as SQL text; values are bound instead.
QString quotedIdentifier(const QString &identifier);

// A prepared SQLite statement, finalised when it goes out of scope.
class Statement final
{
public:
    Statement(sqlite3 *db, std::string_view sql);
    ~Statement();
    Statement(const Statement &) = delete;
    Statement &operator=(const Statement &) = delete;

    // Runs SQL text that returns no rows; true when it succeeded.
    static bool execute(sqlite3 *db, const QString &sql);
    // The first column of the first row; 0 with *resultCode set when the statement fails.
    static qint64 singleInteger(sqlite3 *db, std::string_view sql, int *resultCode);

    // The SQLite result code of preparing, binding or the last step (SQLITE_OK, SQLITE_ROW, …).
    int resultCode() const { return m_result; }
    bool prepared() const { return m_stmt != nullptr; }
    bool isReadOnly() const;

    void bindText(int index, std::string_view text);
    void bindText(int index, const QString &text);
    // Binds text without copying it: it must stay alive until reset().
    void bindTextUntilReset(int index, std::string_view text);
    void bindInteger(int index, qint64 value);
    void bindNull(int index);
    // Binds a JSON scalar the way json_extract would return it (true/false as 1/0).
    void bindJsonScalar(int index, const Record &value);
    void bindVariant(int index, const QVariant &value);

    // Returns true while a row is available; resultCode() tells SQLITE_DONE from an error.
    bool step();
    // Runs the statement to completion; true when it ended with SQLITE_DONE.
    bool exec();
    void reset();

    int columnCount() const;
    bool isNull(int column) const;
    qint64 integer(int column) const;
    double real(int column) const;
    std::string_view textView(int column) const;
    QString text(int column) const;
    QVariant value(int column) const;

private:
    sqlite3_stmt *m_stmt = nullptr;
    int m_result = 0;
};

} // namespace tessaly
