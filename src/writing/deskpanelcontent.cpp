/*
 * Gathers the side panels' content for one book and, when given, one chapter. The notes are loaded
 * once, sifted for loose drafts and the chapter's linked notes, then handed on to build the
 * references. Without a chapter the reading stops after the notes, so the chapter's own fields
 * stay empty.
 */
#include "writing/deskpanelcontent.h"

#include "ai/aireferences.h"
#include "store/database.h"
#include "store/tablenames.h"
#include "writing/chapterversions.h"
#include "writing/quickreferences.h"

#include <algorithm>

namespace tessaly {

namespace {

void readNotes(DeskPanelContent &content, const std::vector<Record> &notes, const QString &bookId,
               const QString &chapterId)
{
    std::vector<Record> linked;
    for (const Record &note : notes) {
        if (textField(note, "bookId") != bookId)
            continue;
        const QStringList links = textListField(note, "linkedChapterIds");
        // A note without links past the limit of six falls through to the second test, which fails
        // on its empty list, so a seventh loose draft is left out.
        if (links.isEmpty() && content.looseDrafts.size() < DeskPanelContent::looseDraftLimit)
            content.looseDrafts.push_back(textField(note, "title"));
        else if (!chapterId.isEmpty() && links.contains(chapterId))
            linked.push_back(note);
    }
    // The sort is stable, so notes with the same pinned state keep the order in which the table
    // gave them.
    std::stable_sort(linked.begin(), linked.end(), [](const Record &a, const Record &b) {
        return boolField(a, "pinned") && !boolField(b, "pinned");
    });
    for (const Record &note : linked)
        content.notes.push_back(
            {textField(note, "title"), textField(note, "content").left(DeskPanelContent::noteExcerpt)});
}

void readForeshadowing(DeskPanelContent &content, const Database &db, const QString &bookId,
                       const std::vector<ChapterSummary> &chapters)
{
    for (const Record &entry : db.where(Tables::foreshadowing, QStringLiteral("bookId"), toUtf8(bookId))) {
        const QString revealId = textField(entry, "revealChapterId");
        // An entry whose reveal chapter is not in the given list still appears, only without a
        // title.
        const auto reveal = std::find_if(chapters.begin(), chapters.end(),
                                         [&revealId](const ChapterSummary &c) { return c.id == revealId; });
        content.foreshadowing.push_back(
            {textField(entry, "description"), textField(entry, "status") == QLatin1String("resolved"),
             reveal == chapters.end() ? std::nullopt : std::optional(reveal->title)});
    }
}

} // namespace

DeskPanelContent DeskPanelContent::read(const Database &db, const QString &bookId,
                                        const std::optional<Record> &chapter,
                                        const std::vector<ChapterSummary> &chapters)
{
    DeskPanelContent content;
    const QString chapterId = chapter ? textField(*chapter, "id") : QString();
    // One read of the notes serves the book's notes and the references, which may be of no book.
    std::vector<Record> notes = db.all(Tables::notes);
    readNotes(content, notes, bookId, chapterId);
    if (!chapter)
        return content;
    content.characters = QuickReferences::chapterCharacters(db, *chapter);
    readForeshadowing(content, db, bookId, chapters);
    content.summary = textField(*chapter, "summary");
    // The notes are moved away here, so this has to stay after readNotes, which reads the same
    // list.
    content.references = scopeAiReferences(listAiReferences(std::move(notes)), bookId);
    content.versions = ChapterVersions::ofChapter(db, chapterId, DeskPanelContent::versionLimit);
    return content;
}

} // namespace tessaly
