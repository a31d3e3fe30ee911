#pragma once

#include <QString>

#include <cstdint>

namespace tessaly::test {

// How many cuts a round simulates (TESSALY_POWERLOSS_CUTS, default 50: the short round of every
// test run; scripts/powerloss.sh asks for more) and the seed of its random choices
// (TESSALY_POWERLOSS_SEED).
int powerLossCuts();
std::uint64_t powerLossSeed();
// A folder for the round's files: in memory where the system offers it, since the cuts are
// simulated and a real sync would only slow them.
QString powerLossScratch();

} // namespace tessaly::test
