#pragma once

#include "store/database.h"

#include <QString>

namespace tessaly {

// The message shown when the workspace database cannot be opened: the file and the reason.
QString describeOpenFailure(const QString &path, const Database::OpenResult &result);

} // namespace tessaly
