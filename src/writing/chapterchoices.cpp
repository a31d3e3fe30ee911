/*
 * Holds the fixed choices for a chapter's status and mood, each row joining a value to a text key
 * and a colour. Both tables are built at the first call and then shared by reference.
 */
#include "writing/chapterchoices.h"

#include "app/choicetable.h"

namespace tessaly {

// These values match the ones ChapterOperations::normalStatus keeps, so a new status has to be
// added in both places. Note that "revising" takes its text from "chapter.status.review".
const ChoiceTable &chapterStatuses()
{
    // A draft's badge takes the palette's colour: no colour of its own.
    static const ChoiceTable table({
        {QStringLiteral("draft"), QStringLiteral("chapter.status.draft"), QColor()},
        {QStringLiteral("revising"), QStringLiteral("chapter.status.review"), QColor(0xC0, 0x8A, 0x2E)},
        {QStringLiteral("done"), QStringLiteral("chapter.status.done"), QColor(0x4C, 0x9A, 0x6A)},
    });
    return table;
}

const ChoiceTable &chapterMoods()
{
    static const ChoiceTable table({
        {QStringLiteral("light"), QStringLiteral("mood.light"), QColor(0xF2, 0xC9, 0x4C)},
        {QStringLiteral("tense"), QStringLiteral("mood.tense"), QColor(0xD9, 0x5B, 0x43)},
        {QStringLiteral("sad"), QStringLiteral("mood.sad"), QColor(0x5B, 0x7D, 0xB1)},
        {QStringLiteral("exciting"), QStringLiteral("mood.exciting"), QColor(0xE0, 0x84, 0x2F)},
        {QStringLiteral("romantic"), QStringLiteral("mood.romantic"), QColor(0xD6, 0x6B, 0x9C)},
        {QStringLiteral("mysterious"), QStringLiteral("mood.mysterious"), QColor(0x7E, 0x5B, 0xB5)},
    });
    return table;
}

} // namespace tessaly
