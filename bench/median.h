#pragma once

#include <algorithm>
#include <vector>

namespace tessaly::bench {

// The middle of a few runs' figures (the upper middle for an even count).
inline double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

} // namespace tessaly::bench
