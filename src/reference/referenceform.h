#pragma once

#include "reference/referencesource.h"
#include "store/record.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace tessaly {

// What the author is writing into the library before saving it: the read source, the fields,
// the tags and the links. It is only kept while the section is open.
class ReferenceForm final
{
public:
    enum class Stage { Idle, Fetching, Analyzing, Done };

    Stage stage = Stage::Idle;
    QString stageError; // a failure code, empty for none
    std::optional<ReferenceSource> source;
    QString title;
    QString content;
    QStringList selectedTags;
    QString sourceName;
    QStringList linkedCharacters;
    QStringList linkedChapters;
    QString address;

    // Adds the trimmed text to the tags unless it is empty or already there.
    static void addTag(QStringList &tags, const QString &text);
    static void toggle(QStringList &list, const QString &value);

    // A source was read: it is kept, the title and source name come from it.
    void takeSource(const ReferenceSource &read);
    // A summary of the read source: it becomes the content and its tags replace the selection.
    void takeSummary(const QString &summary, const QStringList &suggestedTags);
    // A summary of the typed content: it becomes the content and its tags join the selection.
    void takeExtract(const QString &summary, const QStringList &suggestedTags);
    // A read or a summary failed.
    void fail(const QString &code);

    // The reference note to store, or none while the trimmed content is empty: the selected tags,
    // then the parts of the source name between commas, after "ai-reference"; created pinned.
    std::optional<Record> referenceNote(const std::optional<QString> &bookId) const;
    // Empties every field after a save.
    void clear();
};

// The ordinary note that repeats a saved reference in Ideas & Notes, or none when it has no text.
std::optional<Record> ideasNoteOf(const Record &reference);

} // namespace tessaly
