/*
 * Reads the settings of a power-loss round from the environment, with fixed values where a
 * variable is missing or malformed.
 */
#include "powerlossround.h"

#include <QDir>

namespace tessaly::test {

int powerLossCuts()
{
    bool ok = false;
    const int cuts = qEnvironmentVariableIntValue("TESSALY_POWERLOSS_CUTS", &ok);
    // Zero and negative counts take the default too, so a round never passes without a cut.
    return ok && cuts > 0 ? cuts : 50;
}

std::uint64_t powerLossSeed()
{
    bool ok = false;
    const qulonglong seed = qEnvironmentVariable("TESSALY_POWERLOSS_SEED").toULongLong(&ok);
    return ok ? seed : 20261216;
}

QString powerLossScratch()
{
    const QDir memory(QStringLiteral("/dev/shm"));
    return (memory.exists() ? memory.path() : QDir::tempPath()) + QStringLiteral("/tessaly-powerloss-XXXXXX");
}

} // namespace tessaly::test
