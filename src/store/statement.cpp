/*
 * Wraps one SQLite statement from preparation to finalisation. A caller prepares it, binds
 * parameters counted from 1, steps, reads columns counted from 0, and resets before binding again.
 * Errors do not throw: m_result keeps the code of preparing, of the last step, or of a failed text
 * or integer bind.
 */
#include "store/statement.h"

#include <sqlite3.h>

namespace tessaly {

QString quotedIdentifier(const QString &identifier)
{
    return QLatin1Char('"') + identifier + QLatin1Char('"');
}

Statement::Statement(sqlite3 *db, std::string_view sql)
{
    // On an SQL error m_stmt stays null, which is what prepared() tests. Only the first statement
    // in sql is compiled.
    m_result = sqlite3_prepare_v2(db, sql.data(), int(sql.size()), &m_stmt, nullptr);
}

Statement::~Statement()
{
    sqlite3_finalize(m_stmt);
}

bool Statement::execute(sqlite3 *db, const QString &sql)
{
    return sqlite3_exec(db, toUtf8(sql).c_str(), nullptr, nullptr, nullptr) == SQLITE_OK;
}

qint64 Statement::singleInteger(sqlite3 *db, std::string_view sql, int *resultCode)
{
    Statement statement(db, sql);
    // A query without rows also ends here, with SQLITE_DONE in *resultCode. On success *resultCode
    // is not touched, so the caller has to initialise it.
    if (!statement.step()) {
        *resultCode = statement.resultCode();
        return 0;
    }
    return statement.integer(0);
}

bool Statement::isReadOnly() const
{
    return sqlite3_stmt_readonly(m_stmt) != 0;
}

void Statement::bindText(int index, std::string_view text)
{
    // SQLITE_TRANSIENT makes SQLite copy the bytes during the call. The QString overload and
    // bindJsonScalar depend on this, as they pass temporaries that are gone right afterwards.
    const int rc =
        sqlite3_bind_text64(m_stmt, index, text.data(), text.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
    // Only failures are recorded, so a later successful bind does not hide an earlier failed one.
    if (rc != SQLITE_OK)
        m_result = rc;
}

void Statement::bindTextUntilReset(int index, std::string_view text)
{
    const int rc = sqlite3_bind_text64(m_stmt, index, text.data(), text.size(), SQLITE_STATIC, SQLITE_UTF8);
    if (rc != SQLITE_OK)
        m_result = rc;
}

void Statement::bindText(int index, const QString &text)
{
    bindText(index, std::string_view(toUtf8(text)));
}

void Statement::bindInteger(int index, qint64 value)
{
    const int rc = sqlite3_bind_int64(m_stmt, index, value);
    if (rc != SQLITE_OK)
        m_result = rc;
}

void Statement::bindNull(int index)
{
    sqlite3_bind_null(m_stmt, index);
}

void Statement::bindJsonScalar(int index, const Record &value)
{
    // Objects and arrays fall through to the last branch and are bound as serialised text.
    if (value.is_string())
        bindText(index, std::string_view(value.get_ref<const std::string &>()));
    else if (value.is_boolean())
        bindInteger(index, value.get<bool>() ? 1 : 0);
    else if (value.is_number_integer())
        bindInteger(index, value.get<qint64>());
    else if (value.is_number_float())
        sqlite3_bind_double(m_stmt, index, value.get<double>());
    else if (value.is_null())
        bindNull(index);
    else
        bindText(index, std::string_view(serializeRecord(value)));
}

void Statement::bindVariant(int index, const QVariant &value)
{
    // An invalid QVariant binds as NULL; types not listed here go through toString().
    switch (value.typeId()) {
    case QMetaType::UnknownType:
        bindNull(index);
        break;
    case QMetaType::Bool:
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
        bindInteger(index, value.toLongLong());
        break;
    case QMetaType::Double:
        sqlite3_bind_double(m_stmt, index, value.toDouble());
        break;
    default:
        bindText(index, value.toString());
    }
}

bool Statement::step()
{
    if (!m_stmt)
        return false;
    m_result = sqlite3_step(m_stmt);
    return m_result == SQLITE_ROW;
}

bool Statement::exec()
{
    // Rows are stepped over and dropped. With nothing prepared the loop ends at once and the
    // result is false.
    while (step()) {
    }
    return m_result == SQLITE_DONE;
}

void Statement::reset()
{
    // Resetting alone keeps the bound values, so they are cleared as well; this also drops
    // SQLite's pointer to text given to bindTextUntilReset. m_result survives the reset.
    sqlite3_reset(m_stmt);
    sqlite3_clear_bindings(m_stmt);
}

int Statement::columnCount() const
{
    return sqlite3_column_count(m_stmt);
}

bool Statement::isNull(int column) const
{
    return sqlite3_column_type(m_stmt, column) == SQLITE_NULL;
}

qint64 Statement::integer(int column) const
{
    return sqlite3_column_int64(m_stmt, column);
}

double Statement::real(int column) const
{
    return sqlite3_column_double(m_stmt, column);
}

std::string_view Statement::textView(int column) const
{
    // Fetch the text before its size, since converting to UTF-8 can change the byte count. The
    // view points into SQLite's memory and ends with the next step or reset, or with the
    // statement.
    const auto *data = reinterpret_cast<const char *>(sqlite3_column_text(m_stmt, column));
    const int size = sqlite3_column_bytes(m_stmt, column);
    // NULL and empty text both give an empty view; isNull() tells them apart.
    return data ? std::string_view(data, size_t(size)) : std::string_view();
}

QString Statement::text(int column) const
{
    return fromUtf8(textView(column));
}

QVariant Statement::value(int column) const
{
    // The type is asked for before any conversion, because SQLite leaves it undefined afterwards.
    switch (sqlite3_column_type(m_stmt, column)) {
    case SQLITE_INTEGER:
        return integer(column);
    case SQLITE_FLOAT:
        return real(column);
    case SQLITE_NULL:
        return {};
    default:
        return text(column);
    }
}

} // namespace tessaly
