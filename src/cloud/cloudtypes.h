#pragma once

#include <QDateTime>
#include <QString>

#include <functional>
#include <optional>

namespace tessaly {

// Failure codes of cloud backup; any other failure carries the service's own message.
namespace CloudError {
inline const QString notConfigured = QStringLiteral("cloud_not_configured");
inline const QString notSignedIn = QStringLiteral("cloud_not_signed_in");
inline const QString backupNotFound = QStringLiteral("cloud_backup_not_found");
inline const QString browserNotOpened = QStringLiteral("cloud_browser_not_opened");
} // namespace CloudError

struct CloudUser
{
    QString id;
    QString email;

    friend bool operator==(const CloudUser &, const CloudUser &) = default;
};

struct CloudBackupSummary
{
    QString id;
    QString label;
    int version = 0;
    QDateTime createdAt;
    // The document's exportedAt, or createdAt when it has none.
    QDateTime exportedAt;
};

// A value or the message of what went wrong.
template <typename T> struct CloudResult
{
    T value{};
    QString error;

    bool ok() const { return error.isEmpty(); }
    static CloudResult failure(const QString &message) { return CloudResult{T{}, message}; }
};

template <typename T> using CloudCallback = std::function<void(const CloudResult<T> &)>;

} // namespace tessaly
