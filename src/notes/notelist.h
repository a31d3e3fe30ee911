#pragma once

#include "store/record.h"

#include <QString>
#include <QStringList>

#include <vector>

class QCollator;

namespace tessaly {

enum class NoteSort { Latest, Oldest, Title };

// What the notes list is filtered and ordered by (view state, never stored).
struct NoteFilter
{
    QString search; // against title and stored HTML, both lower-cased; not trimmed
    QString tag;    // a case-sensitive part of some tag
    NoteSort sort = NoteSort::Latest;

    bool operator==(const NoteFilter &) const = default;
};

// One row of the notes list, in display texts of the current language.
struct NoteRow
{
    QString id;
    QString title; // "Untitled note" when empty
    bool pinned = false;
    QString excerpt;  // the first 50 characters without markup, "No content yet" when empty
    QStringList tags; // the first three, each as "#tag"
    QString date;     // updatedAt as a date of the language

    bool operator==(const NoteRow &) const = default;
};

bool notePasses(const Record &note, const NoteFilter &filter);
// The notes that pass the filter: pinned first, each group in the sort order. Timestamps compare
// as text; titles through the collator of the interface language.
std::vector<Record> arrangeNotes(const std::vector<Record> &notes, const NoteFilter &filter,
                                 const QCollator &collator);
// The content's characters without markup, at most 50 of them.
QString noteExcerpt(const QString &html);
NoteRow noteRow(const Record &note, const QString &language);
// The note title or "Untitled note".
QString noteTitle(const Record &note);

QString noteSortKey(NoteSort sort);
NoteSort noteSortOf(const QString &key);

} // namespace tessaly
