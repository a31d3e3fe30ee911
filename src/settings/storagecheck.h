#pragma once

#include <QString>
#include <QtGlobal>

namespace tessaly {

enum class StorageLevel { Ok, Warn, Critical };

// How much room the workspace storage has. Sizes are 0 when unsupported or not reported.
struct StorageEstimate
{
    bool supported = false;
    qint64 usageBytes = 0;
    qint64 quotaBytes = 0;
    double usageRatio = 0;
    StorageLevel level = StorageLevel::Ok;

    bool operator==(const StorageEstimate &) const = default;
};

// Used = bytes of the database file and its -wal and -shm companions; quota = used plus the free
// bytes of their volume. Without a database file on a readable volume the estimate is unsupported.
StorageEstimate getStorageEstimate(const QString &databasePath);
// The estimate for reported numbers; negative numbers count as 0.
StorageEstimate estimateFromNumbers(qint64 usageBytes, qint64 quotaBytes);
// "critical" from 92 %, "warn" from 80 %.
StorageLevel storageLevelOf(double usageRatio);
// "ok", "warn" or "critical".
QString storageLevelName(StorageLevel level);
// Whether storing incoming more bytes would reach 98 % of the quota.
bool wouldOverflow(const StorageEstimate &estimate, qint64 incomingBytes);
// "0 B", "1023 B", "1.5 KB", "10 KB" … up to TB.
QString formatBytes(double bytes);

} // namespace tessaly
