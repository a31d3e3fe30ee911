/*
 * Estimates how full the volume of the database is and turns byte counts into levels and readable
 * text. getStorageEstimate() measures the files and hands the numbers to estimateFromNumbers(),
 * which clamps them and derives ratio and level. wouldOverflow() works on such an estimate, with
 * its own limit in whole bytes.
 */
#include "settings/storagecheck.h"

#include <QFileInfo>
#include <QStorageInfo>

#include <array>
#include <cmath>

namespace tessaly {

StorageEstimate estimateFromNumbers(qint64 usageBytes, qint64 quotaBytes)
{
    StorageEstimate estimate;
    estimate.supported = true;
    estimate.usageBytes = std::max<qint64>(0, usageBytes);
    estimate.quotaBytes = std::max<qint64>(0, quotaBytes);
    // A quota of 0 gives ratio 0 and so level Ok, instead of a division by zero. With 900 used of
    // 1000 the ratio is 0.9, which is Warn.
    estimate.usageRatio = estimate.quotaBytes > 0 ? static_cast<double>(estimate.usageBytes) /
                                                        static_cast<double>(estimate.quotaBytes)
                                                  : 0.0;
    estimate.level = storageLevelOf(estimate.usageRatio);
    return estimate;
}

StorageEstimate getStorageEstimate(const QString &databasePath)
{
    if (databasePath.isEmpty() || !QFileInfo::exists(databasePath))
        return {};
    const QStorageInfo volume(QFileInfo(databasePath).absolutePath());
    if (!volume.isValid() || !volume.isReady())
        return {};
    qint64 used = 0;
    // The empty suffix stands for the database file itself. A companion file that does not exist
    // adds nothing.
    for (const QString &suffix : {QString(), QStringLiteral("-wal"), QStringLiteral("-shm")}) {
        const QFileInfo file(databasePath + suffix);
        if (file.exists())
            used += file.size();
    }
    return estimateFromNumbers(used, used + std::max<qint64>(0, volume.bytesAvailable()));
}

StorageLevel storageLevelOf(double usageRatio)
{
    // The higher limit has to be tested first, since a ratio of 0.95 also passes the test for
    // Warn.
    if (usageRatio >= 0.92)
        return StorageLevel::Critical;
    if (usageRatio >= 0.80)
        return StorageLevel::Warn;
    return StorageLevel::Ok;
}

QString storageLevelName(StorageLevel level)
{
    switch (level) {
    case StorageLevel::Warn:
        return QStringLiteral("warn");
    case StorageLevel::Critical:
        return QStringLiteral("critical");
    // Ok leaves the switch for the return below, which also covers a value outside the
    // enumerators.
    case StorageLevel::Ok:
        break;
    }
    return QStringLiteral("ok");
}

bool wouldOverflow(const StorageEstimate &estimate, qint64 incomingBytes)
{
    // Without a known quota nothing counts as overflowing.
    if (!estimate.supported || estimate.quotaBytes <= 0)
        return false;
    // 98 % of the quota rounded up, in whole bytes, so that no floating-point error decides the edge.
    const qint64 threshold = estimate.quotaBytes - estimate.quotaBytes / 50;
    const qint64 incoming = std::max<qint64>(0, incomingBytes);
    // Subtracting the usage avoids a sum that could exceed qint64. With quota 1000 and usage 900
    // the threshold is 980, so 80 incoming bytes give true and 79 give false. Once usage has
    // reached the threshold, even 0 bytes give true.
    return incoming >= threshold - estimate.usageBytes;
}

QString formatBytes(double bytes)
{
    if (!std::isfinite(bytes) || bytes <= 0)
        return QStringLiteral("0 B");
    static const std::array<const char *, 5> units{"B", "KB", "MB", "GB", "TB"};
    double value = bytes;
    std::size_t unit = 0;
    // Stops at the last unit, so larger values stay in TB: 2048 TB is shown as such.
    while (value >= 1024 && unit + 1 < units.size()) {
        value /= 1024;
        ++unit;
    }
    // Whole numbers for plain bytes and from 10 up, one decimal below that: 1536 bytes become 1.5
    // and "1.5 KB", 10240 become "10 KB".
    const QString number = value >= 10 || unit == 0 ? QString::number(std::round(value), 'f', 0)
                                                    : QString::number(value, 'f', 1);
    return number + QLatin1Char(' ') + QLatin1String(units[unit]);
}

} // namespace tessaly
