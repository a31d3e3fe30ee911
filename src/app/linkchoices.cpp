/*
 * Builds the picker entries of one book from its chapter summaries and character records. Labels
 * are translated while reading, so they keep that language until the choices are read again.
 */
#include "app/linkchoices.h"

#include "app/i18n.h"
#include "store/chaptersummary.h"
#include "store/database.h"
#include "store/tablenames.h"

namespace tessaly {

namespace {

QString labelOr(const QString &label, const char *fallbackKey)
{
    return label.isEmpty() ? translate(QString::fromLatin1(fallbackKey)) : label;
}

} // namespace

LinkChoices LinkChoices::ofBook(const Database &db, const QString &bookId)
{
    LinkChoices choices;
    // The flag looks at the record's own title, not at the label, so a chapter actually titled
    // "Untitled chapter" is not flagged.
    for (const ChapterSummary &chapter : ChapterSummary::listOfBook(db, bookId))
        choices.chapters.push_back(
            {chapter.id, labelOr(chapter.title, "notes.untitledChapter"), chapter.title.isEmpty()});
    for (const Record &character : db.where(Tables::characters, QStringLiteral("bookId"), toUtf8(bookId))) {
        const QString name = textField(character, "name");
        choices.characters.push_back(
            {textField(character, "id"), labelOr(name, "notes.untitledCharacter"), name.isEmpty()});
    }
    return choices;
}

} // namespace tessaly
