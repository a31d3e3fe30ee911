#include "writing/summaryprompt.h"

#include "store/database.h"
#include "store/preferences.h"
#include "store/tablenames.h"
#include "writing/wordcount.h"

namespace tessaly {

QString SummaryPrompt::dismissedKey(const QString &chapterId)
{
    return QStringLiteral("summary_dismissed_") + chapterId;
}

bool SummaryPrompt::shouldAsk(const Database &db, const Preferences &preferences, const QString &chapterId)
{
    const std::optional<Record> chapter = db.get(Tables::chapters, chapterId);
    if (!chapter)
        return false;
    return !chapterPlainText(textField(*chapter, "content")).isEmpty() &&
           textField(*chapter, "summary").trimmed().isEmpty() &&
           preferences.readText(dismissedKey(chapterId)) != QStringLiteral("true");
}

void SummaryPrompt::skip(Preferences &preferences, const QString &chapterId)
{
    preferences.writeText(dismissedKey(chapterId), QStringLiteral("true"));
}

} // namespace tessaly
