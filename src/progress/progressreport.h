#pragma once

#include "store/record.h"

namespace tessaly {

struct ProgressFigures;

// The figures of the progress view as one JSON object, for scripting (tessaly-cli progress).
class ProgressReport final
{
public:
    static Record toJson(const ProgressFigures &figures, qint64 goal);
};

} // namespace tessaly
