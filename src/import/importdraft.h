#pragma once

#include "import/importsource.h"
#include "import/importsuggestion.h"
#include "store/record.h"

#include <QList>
#include <QString>

namespace tessaly {

class Preferences;

// The import workspace of one book, kept across visits and restarts in the preference store.
struct ImportDraft
{
    QString sourceTitle;
    QString sourceText;
    QList<ImportSource> sources;
    QString mode = QStringLiteral("manual"); // or "ai"
    QString target = QStringLiteral("note");
    QString worldKind = QStringLiteral("custom");
    QString customCategory;
    bool splitChapters = false;
    QList<ImportSuggestion> suggestions;

    bool operator==(const ImportDraft &) const = default;

    // The stored form: the pasted text cut at 120,000 characters, each source at 80,000, each
    // suggestion's content at 8,000 and summary at 600.
    Record toRecord() const;
    // Absent or unreadable fields take their defaults.
    static ImportDraft fromRecord(const Record &record);
};

// The book's stored draft, or the defaults when there is none or it cannot be read.
ImportDraft readImportDraft(const Preferences &preferences, const QString &bookId);
// Stores the whole draft; a failed write is not reported.
void writeImportDraft(Preferences &preferences, const QString &bookId, const ImportDraft &draft);

} // namespace tessaly
