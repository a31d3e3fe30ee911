#pragma once

#include "store/record.h"

#include <QString>

namespace tessaly {

// An AI answer that should be a JSON object: the whole text, else the text from its first "{"
// to its last "}" (models wrap their JSON in prose or code fences), else an empty object.
Record parseAiAnswer(const QString &answer);

} // namespace tessaly
