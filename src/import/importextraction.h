#pragma once

#include "import/importbook.h"
#include "import/importsource.h"
#include "import/importsuggestion.h"
#include "store/record.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace tessaly {

// The import center's choices for sections that name no kind of their own.
struct ImportDefaults
{
    QString target = QStringLiteral("note");
    QString worldKind = QStringLiteral("custom");
    QString customCategory;
    // Sources that name their chapters ("第一章 …") are cut at those lines.
    bool splitChapters = false;
};

// "chapter", "item", "character" or "world" by the section's markers, else defaultTarget.
QString classifySection(const QString &title, const QString &content, const QString &defaultTarget);

// "protagonist", "antagonist", "supporting" and "minor" stay; anything else is "minor".
QString normalizeRole(const QString &value);
// "weapon", "artifact", "pill" stay; "ordinary" and "item" are "ordinary"; else "other".
QString normalizeItemType(const QString &value);

// A short name for a character the AI described: the name or an alias of at most 8 characters
// without punctuation, else a role title in the text, else the first two to four ideographs,
// else the name up to its first punctuation.
QString pickShortName(const QString &name, const QString &description, const QStringList &aliases);

// Rule-based extraction in the shape of the AI's reply: role titles as minor characters, places
// after 在/到/往/回到, the first 12 heading lines as chapters, no items.
Record localExtraction(const ImportSource &source);

// Whether every list an extraction holds is a list (any of them may be missing).
bool extractionListsReadable(const Record &extraction);

// Suggestions from an extraction: characters, then locations, chapters and items.
QList<ImportSuggestion> suggestionsFromExtraction(const ImportSource &source, const Record &extraction,
                                                  const ImportBook &book);

} // namespace tessaly
