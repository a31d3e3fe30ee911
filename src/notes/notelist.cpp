/*
 * Filters, sorts and formats note records for the notes list, keeping no state between calls.
 * arrangeNotes() drops the notes that notePasses() rejects and sorts the rest, while noteRow()
 * turns a single record into display texts through noteTitle() and noteExcerpt(). The two sort key
 * functions convert a NoteSort to text and back.
 */
#include "notes/notelist.h"

#include "app/dateformat.h"
#include "app/i18n.h"

#include <QCollator>
#include <QRegularExpression>

#include <algorithm>

namespace tessaly {

namespace {

constexpr qsizetype excerptLength = 50;
constexpr qsizetype rowTagCount = 3;

bool tagMatches(const QStringList &tags, const QString &part)
{
    return std::any_of(tags.begin(), tags.end(), [&part](const QString &tag) { return tag.contains(part); });
}

// The entities the stored HTML writer produces, so an excerpt reads as typed.
QString unescapeEntities(QString text)
{
    text.replace(QStringLiteral("&nbsp;"), QStringLiteral(" "));
    text.replace(QStringLiteral("&lt;"), QStringLiteral("<"));
    text.replace(QStringLiteral("&gt;"), QStringLiteral(">"));
    text.replace(QStringLiteral("&quot;"), QStringLiteral("\""));
    text.replace(QStringLiteral("&#39;"), QStringLiteral("'"));
    // Ampersands come last: a typed "&lt;" is stored as "&amp;lt;" and must read "&lt;" again,
    // whereas decoding the ampersand first would turn it into "<".
    text.replace(QStringLiteral("&amp;"), QStringLiteral("&"));
    return text;
}

} // namespace

bool notePasses(const Record &note, const NoteFilter &filter)
{
    // Search and tag must both match, and an empty one lets the note through. The joining space
    // keeps a hit from running straight from the title's last word into the content.
    if (!filter.search.isEmpty()) {
        const QString text = textField(note, "title") + QLatin1Char(' ') + textField(note, "content");
        if (!text.toLower().contains(filter.search.toLower()))
            return false;
    }
    return filter.tag.isEmpty() || tagMatches(textListField(note, "tags"), filter.tag);
}

std::vector<Record> arrangeNotes(const std::vector<Record> &notes, const NoteFilter &filter,
                                 const QCollator &collator)
{
    std::vector<Record> listed;
    std::copy_if(notes.begin(), notes.end(), std::back_inserter(listed),
                 [&filter](const Record &note) { return notePasses(note, filter); });
    // The pin decides first, so the sort mode only orders notes with the same pin state. Equal
    // keys give false both ways, and the stable sort then leaves those notes in the order they
    // came in.
    const auto inOrder = [&](const Record &a, const Record &b) {
        const bool pinnedA = boolField(a, "pinned");
        if (pinnedA != boolField(b, "pinned"))
            return pinnedA;
        switch (filter.sort) {
        case NoteSort::Latest:
            return textField(a, "updatedAt") > textField(b, "updatedAt");
        case NoteSort::Oldest:
            return textField(a, "createdAt") < textField(b, "createdAt");
        case NoteSort::Title:
            break;
        }
        return collator.compare(textField(a, "title"), textField(b, "title")) < 0;
    };
    std::stable_sort(listed.begin(), listed.end(), inOrder);
    return listed;
}

QString noteExcerpt(const QString &html)
{
    static const QRegularExpression markup(QStringLiteral("<[^>]*>"));
    // Markup goes before entities are decoded, so a typed "<b>", stored as "&lt;b&gt;", stays in
    // the excerpt. Cutting last means an entity counts as one character and is not split.
    QString plain = unescapeEntities(QString(html).remove(markup));
    return plain.left(excerptLength);
}

QString noteTitle(const Record &note)
{
    const QString title = textField(note, "title");
    return title.isEmpty() ? translate(QStringLiteral("notes.untitled")) : title;
}

NoteRow noteRow(const Record &note, const QString &language)
{
    NoteRow row;
    row.id = textField(note, "id");
    row.title = noteTitle(note);
    row.pinned = boolField(note, "pinned");
    row.excerpt = noteExcerpt(textField(note, "content"));
    if (row.excerpt.isEmpty())
        row.excerpt = translate(QStringLiteral("notes.noContent"));
    for (const QString &tag : textListField(note, "tags").mid(0, rowTagCount))
        row.tags.append(QLatin1Char('#') + tag);
    row.date = formatDate(textField(note, "updatedAt"), language);
    return row;
}

QString noteSortKey(NoteSort sort)
{
    switch (sort) {
    case NoteSort::Oldest:
        return QStringLiteral("oldest");
    case NoteSort::Title:
        return QStringLiteral("title");
    case NoteSort::Latest:
        break;
    }
    return QStringLiteral("latest");
}

NoteSort noteSortOf(const QString &key)
{
    if (key == QLatin1String("oldest"))
        return NoteSort::Oldest;
    if (key == QLatin1String("title"))
        return NoteSort::Title;
    // Unknown and empty keys read as Latest, so any text can be passed in.
    return NoteSort::Latest;
}

} // namespace tessaly
