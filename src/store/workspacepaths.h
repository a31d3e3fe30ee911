#pragma once

#include <QString>

namespace tessaly {

class WorkspacePaths final
{
public:
    // "TessalyDb.sqlite" in the application's per-user data folder (created when missing).
    static QString databasePath();
};

} // namespace tessaly
