#pragma once

#include "import/importchoice.h"
#include "import/importsuggestion.h"
#include "store/record.h"
#include "store/storeresult.h"

#include <QString>

#include <optional>

namespace tessaly {

class Database;

// What applying one suggestion did.
struct ApplyOutcome
{
    StoreResult result;
    // "missing_chapter" or "missing_character" when the chosen record was deleted meanwhile.
    QString failure;
    // The record written, as the card names it; empty for a skip.
    QString name;
    QString table;
    QString id;
    bool written = false; // false for a skip
    bool updated = false; // an existing record was changed rather than a new one made
    // The changed record as it was, so that the change can be undone.
    std::optional<Record> previous;

    bool ok() const { return result.ok() && failure.isEmpty(); }
};

// Writes suggestions into the current book, each apply one transaction. generatedNote ends the
// texts that applyByTarget adds to (the interface language's "Generated from imported file").
class ImportApplier final
{
public:
    ImportApplier(Database &db, const QString &bookId, const QString &generatedNote);

    // By the card's choice: a new or appended chapter, a new or extended character (or an ability
    // of it), a world entry, the opening act's notes, a reference note or an ordinary note.
    ApplyOutcome applyByDestination(const ImportSuggestion &suggestion, const ImportChoice &choice);

    enum class How { New, Update, Skip };
    // By the suggestion's target, as new or onto its duplicate; a skip writes nothing.
    ApplyOutcome applyByTarget(const ImportSuggestion &suggestion, How how);

private:
    ApplyOutcome appendToChapter(const ImportSuggestion &suggestion, const QString &chapterId);
    ApplyOutcome newChapter(const QString &title, const QString &content, const QString &summary);
    ApplyOutcome updateCharacter(const ImportSuggestion &suggestion, const ImportChoice &choice);
    ApplyOutcome newCharacter(const ImportSuggestion &suggestion, const QString &name);
    ApplyOutcome worldEntry(const ImportSuggestion &suggestion, const ImportChoice &choice);
    ApplyOutcome storyStructure(const ImportSuggestion &suggestion);
    ApplyOutcome note(const ImportSuggestion &suggestion, const QStringList &tags, bool pinned,
                      const QString &content);

    ApplyOutcome chapterByTarget(const ImportSuggestion &suggestion, bool update);
    ApplyOutcome characterByTarget(const ImportSuggestion &suggestion, bool update);
    ApplyOutcome worldByTarget(const ImportSuggestion &suggestion, bool update);
    ApplyOutcome itemByTarget(const ImportSuggestion &suggestion, bool update);

    // The duplicate's record when updating and it still exists, else none.
    std::optional<Record> existing(const QString &table, const ImportSuggestion &suggestion,
                                   bool update) const;
    ApplyOutcome write(const QString &table, const Record &record, const QString &name,
                       const std::optional<Record> &previous);
    qint64 chapterCount() const;
    QString withNote(const QString &base, const QString &content) const;

    Database &m_db;
    QString m_bookId;
    QString m_generatedNote;
};

} // namespace tessaly
