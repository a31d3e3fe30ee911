#pragma once

#include <ctime>

namespace tessaly::bench {

// CPU time of the calling thread: what the interface thread itself spends, without the time it
// sleeps or other threads work.
inline double threadMilliseconds()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) * 1e3 + double(now.tv_nsec) / 1e6;
}

} // namespace tessaly::bench
