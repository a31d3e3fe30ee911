#pragma once

#include <QString>

namespace tessaly {

class Database;
class Preferences;

// Whether leaving a chapter asks for its one-line summary, and what the two answers store.
class SummaryPrompt final
{
public:
    // The chapter exists, has text, has no summary and the prompt was not skipped for it.
    static bool shouldAsk(const Database &db, const Preferences &preferences, const QString &chapterId);
    static void skip(Preferences &preferences, const QString &chapterId);

private:
};

} // namespace tessaly
