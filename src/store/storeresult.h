#pragma once

#include <QString>

#include <stdexcept>

namespace tessaly {

enum class StoreError {
    None,
    StorageFull,   // the disk or quota is exhausted; nothing of the write was stored
    KeyExists,     // an insert-only write met an existing key
    InvalidRecord, // the record has no usable primary key
    ReadOnly,      // the workspace cannot be written (read-only medium, folder or file)
    Failed,        // any other database failure
};

struct StoreResult
{
    StoreError error = StoreError::None;
    QString detail;

    bool ok() const { return error == StoreError::None; }
    explicit operator bool() const { return ok(); }
};

// Raised by writes inside a transaction; the transaction catches it and rolls back.
class StoreFailure final : public std::runtime_error
{
public:
    StoreFailure(StoreError error, const QString &detail)
        : std::runtime_error(detail.toStdString())
        , m_error(error)
        , m_detail(detail)
    {}
    StoreError error() const { return m_error; }
    QString detail() const { return m_detail; }

private:
    StoreError m_error;
    QString m_detail;
};

} // namespace tessaly
