/*
 * Decides from the stored chapter and a preference kept per chapter whether to ask for a summary;
 * skip sets that preference, which silences the question for that chapter alone.
 */
#include "writing/summaryprompt.h"

#include "store/database.h"
#include "store/preferences.h"
#include "store/tablenames.h"
#include "writing/wordcount.h"

namespace tessaly {

bool SummaryPrompt::shouldAsk(const Database &db, const Preferences &preferences, const QString &chapterId)
{
    const std::optional<Record> chapter = db.get(Tables::chapters, chapterId);
    if (!chapter)
        return false;
    // The summary is trimmed, so one made of blanks counts as missing.
    return !chapterPlainText(textField(*chapter, "content")).isEmpty() &&
           textField(*chapter, "summary").trimmed().isEmpty() &&
           !preferences.read(PreferenceKeys::summaryDismissed(chapterId));
}

void SummaryPrompt::skip(Preferences &preferences, const QString &chapterId)
{
    preferences.write(PreferenceKeys::summaryDismissed(chapterId), true);
}

} // namespace tessaly
