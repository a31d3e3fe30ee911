/*
 * Holds a reference while it is being written and turns it into note records. The take functions
 * put results into the fields and, except for takeExtract(), move the stage on; referenceNote()
 * then builds the record to store. ideasNoteOf() works from such a record instead of the form, so
 * it still can after the form was cleared.
 */
#include "reference/referenceform.h"

#include "ai/aireferences.h"
#include "app/i18n.h"
#include "store/recorddefaults.h"

namespace tessaly {

namespace {

Record noteOf(const std::optional<QString> &bookId, const QString &title, const QString &content,
              const QStringList &characters, const QStringList &chapters)
{
    Record note = RecordDefaults::note(bookId.value_or(QString()));
    note["title"] = toUtf8(title);
    note["content"] = toUtf8(content);
    note["linkedCharacterIds"] = textList(characters);
    note["linkedChapterIds"] = textList(chapters);
    return note;
}

} // namespace

void ReferenceForm::addTag(QStringList &tags, const QString &text)
{
    const QString tag = text.trimmed();
    if (!tag.isEmpty() && !tags.contains(tag))
        tags.append(tag);
}

void ReferenceForm::toggle(QStringList &list, const QString &value)
{
    if (!list.removeOne(value))
        list.append(value);
}

void ReferenceForm::takeSource(const ReferenceSource &read)
{
    source = read;
    title = read.title;
    sourceName = read.sourceName;
    stage = Stage::Analyzing;
}

void ReferenceForm::takeSummary(const QString &summary, const QStringList &suggestedTags)
{
    content = summary;
    selectedTags = suggestedTags;
    stage = Stage::Done;
}

void ReferenceForm::takeExtract(const QString &summary, const QStringList &suggestedTags)
{
    content = summary;
    // With "war" and "Rome" selected, the suggestions "Rome" and "ships" give "war", "Rome",
    // "ships".
    for (const QString &tag : suggestedTags)
        addTag(selectedTags, tag);
}

void ReferenceForm::fail(const QString &code)
{
    // Idle lets a new read start. The source, title and content stay as they were.
    stage = Stage::Idle;
    stageError = code.isEmpty() ? QStringLiteral("fetch_failed") : code;
}

std::optional<Record> ReferenceForm::referenceNote(const std::optional<QString> &bookId) const
{
    const QString text = content.trimmed();
    if (text.isEmpty())
        return std::nullopt;
    QStringList tags{kAiReferenceTag};
    tags += selectedTags;
    // With "war" selected, a source name of "Atlas, , Maps" gives the tags "ai-reference", "war",
    // "Atlas", "Maps"; the blank part is dropped.
    for (const QString &part : sourceName.split(QLatin1Char(','))) {
        if (!part.trimmed().isEmpty())
            tags.append(part.trimmed());
    }
    Record note = noteOf(bookId, title.trimmed(), text, linkedCharacters, linkedChapters);
    note["tags"] = textList(tags);
    note["pinned"] = true;
    // For the address and the name stored here, a read source comes first; the typed fields count
    // only without one.
    note["sourceUrl"] = toUtf8(source ? source->url : address.trimmed());
    note["sourceName"] = toUtf8(source ? source->sourceName : sourceName.trimmed());
    return note;
}

// A whole new form is assigned, so the stage, the links and the source go too, and a field added
// later is reset without a change here.
void ReferenceForm::clear()
{
    *this = ReferenceForm();
}

std::optional<Record> ideasNoteOf(const Record &reference)
{
    const QString content = textField(reference, "content").trimmed();
    if (content.isEmpty())
        return std::nullopt;
    const QString title = textField(reference, "title");
    const QString bookId = textField(reference, "bookId");
    // An empty bookId stands for no book, the same way noteOf() passes it on. The reference's
    // tags, pin and source are not carried over.
    return noteOf(bookId.isEmpty() ? std::nullopt : std::optional(bookId),
                  title.isEmpty() ? translate(QStringLiteral("ref.untitled")) : title, content,
                  textListField(reference, "linkedCharacterIds"),
                  textListField(reference, "linkedChapterIds"));
}

} // namespace tessaly
