#pragma once

#include "import/importchoice.h"
#include "import/importdraft.h"
#include "import/sourcetextstore.h"

#include <QHash>
#include <QObject>
#include <QString>

#include <optional>

namespace tessaly {

class Preferences;

// The import workspace of the current book as the import center edits it: the draft that is kept
// across visits (stored again after every change) and the card choices that are not.
class ImportSession final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ImportSession)

public:
    // sourceFolder: where the whole texts of long sources are kept beside the draft.
    ImportSession(Preferences &preferences, const QString &sourceFolder, QObject *parent = nullptr);

    // Reads the book's draft; no book: an empty workspace that is not stored.
    void showBook(const std::optional<QString> &bookId);
    const std::optional<QString> &bookId() const { return m_bookId; }
    const ImportDraft &draft() const { return m_draft; }

    // The stored sources and, while the pasted text is not blank, the draft source.
    QList<ImportSource> queue(const QString &draftLabel) const;

    void setSourceTitle(const QString &title);
    void setSourceText(const QString &text);
    void setMode(const QString &mode);
    void setTarget(const QString &target);
    void setWorldKind(const QString &kind);
    void setCustomCategory(const QString &category);
    void setSplitChapters(bool split);
    // Queues the pasted text as a source of its own and empties both fields; false for blank text.
    bool addSource(const QString &draftLabel);
    void removeSource(const QString &sourceId);
    // Empties the queue and the suggestions; the fields stay.
    void clearSources();
    // Read files join the queue; earlier suggestions no longer apply. A manuscript among them with
    // several chapter headings turns on splitting at them.
    void appendSources(const QList<ImportSource> &sources);

    void setSuggestions(const QList<ImportSuggestion> &suggestions);
    const ImportSuggestion *suggestion(const QString &id) const;
    void removeSuggestion(const QString &id);
    void setSelected(const QString &id, bool selected);
    void setAllSelected(bool selected);
    qsizetype selectedCount() const;

    ImportChoice choice(const QString &suggestionId) const;
    void setChoice(const QString &suggestionId, const ImportChoice &choice);

Q_SIGNALS:
    void sourcesChanged();
    void suggestionsChanged();
    // Only which suggestions are selected changed.
    void selectionChanged();

private:
    void store();
    // After sources left the queue: their kept texts go too.
    void storeAndPrune();

    Preferences &m_preferences;
    std::optional<QString> m_bookId;
    ImportDraft m_draft;
    SourceTextStore m_texts;
    QHash<QString, ImportChoice> m_choices;
};

} // namespace tessaly
