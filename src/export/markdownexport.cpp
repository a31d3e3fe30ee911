/*
 * Renders books as Markdown in two layouts: a full one for a single book and a short digest of
 * every readable book. Both read from a BookBundle; bookMarkdown is handed one, while
 * libraryMarkdown builds one per book from the database. The output grows as a list of lines that
 * the part writers append to in document order and that is joined with line breaks at the end.
 * Small field helpers decide how a missing, empty or zero value appears, and the section helpers
 * keep headings, "- None" and blank lines uniform.
 */
#include "export/markdownexport.h"

#include "export/bookbundle.h"
#include "export/unreadablerecords.h"
#include "store/clock.h"
#include "store/database.h"
#include "store/statement.h"
#include "store/tablenames.h"

#include <QHash>
#include <QRegularExpression>

#include <cmath>

namespace tessaly {

namespace {

// ECMAScript's white space and line terminators: full-width spaces of Chinese text are white space.
const QString kSpaceClass = QStringLiteral("[\\t\\n\\x{0B}\\f\\r \\x{A0}\\x{1680}\\x{2000}-\\x{200A}\\x{2028}"
                                           "\\x{2029}\\x{202F}\\x{205F}\\x{3000}\\x{FEFF}]");

// Removes white space at both ends, as kSpaceClass defines it, and leaves inner spaces alone. The
// single arg call fills both places of the pattern.
QString trimmedText(const QString &text)
{
    static const QRegularExpression ends(QStringLiteral("^%1+|%1+$").arg(kSpaceClass));
    return QString(text).remove(ends);
}

// Follows ECMAScript's idea of an empty value: null, false, zero and the empty string count, while
// arrays and objects do not, even with nothing in them.
bool isFalsy(const Record &value)
{
    if (value.is_null() || value.is_discarded())
        return true;
    if (value.is_boolean())
        return !value.get<bool>();
    if (value.is_number())
        return value.get<double>() == 0.0;
    if (value.is_string())
        return value.get_ref<const std::string &>().empty();
    return false;
}

// A missing field and a record that is not an object both give null, so lookups can be chained:
// tagLines reads inside "tags" without first checking that the chapter has any.
Record fieldOf(const Record &record, std::string_view field)
{
    if (!record.is_object())
        return Record();
    const auto it = record.find(field);
    return it == record.end() ? Record() : *it;
}

// A value as a text, the way a template string shows it; a missing value shows nothing.
QString displayOf(const Record &value)
{
    if (value.is_string())
        return fromUtf8(value.get_ref<const std::string &>());
    // A whole number stored as floating point is shown without its fraction: 1200.0 gives "1200",
    // where dump would give "1200.0". A value such as 2.5 goes on to dump.
    if (value.is_number_float()) {
        const double number = value.get<double>();
        if (std::isfinite(number) && number == std::trunc(number) && std::abs(number) < 1e21)
            return QString::number(qint64(number));
    }
    if (value.is_number() || value.is_boolean())
        return fromUtf8(value.dump());
    // Entries are joined by a bare comma and converted by this same function, so nested lists are
    // flattened and a null entry leaves a gap: "a", null, "b" gives "a,,b". Objects and null reach
    // the last line and show nothing.
    if (value.is_array()) {
        QStringList parts;
        for (const Record &entry : value)
            parts.append(displayOf(entry));
        return parts.join(QLatin1Char(','));
    }
    return {};
}

// Shows the value with no substitute: a missing field leaves nothing after its label, and a zero
// is printed as "0".
QString stored(const Record &record, std::string_view field)
{
    return displayOf(fieldOf(record, field));
}

// The fallback also replaces a stored zero, false or empty string. A target word count of 0
// therefore reads "N/A", while a chapter's word count of 0, written through stored, reads "0".
QString orFallback(const Record &record, std::string_view field, const QString &fallback)
{
    const Record value = fieldOf(record, field);
    return isFalsy(value) ? fallback : displayOf(value);
}

QString orNA(const Record &record, std::string_view field)
{
    return orFallback(record, field, QStringLiteral("N/A"));
}

// The test for emptiness comes after the markup is removed, so a field holding just "<p></p>"
// gives "N/A" and not a blank.
QString plainOrNA(const Record &record, std::string_view field)
{
    const QString plain = markdownPlainText(textField(record, field));
    return plain.isEmpty() ? QStringLiteral("N/A") : plain;
}

QString joinedOrNA(const Record &record, std::string_view field)
{
    const QString joined = textListField(record, field).join(QStringLiteral(", "));
    return joined.isEmpty() ? QStringLiteral("N/A") : joined;
}

QString labelled(const char *label, const QString &value)
{
    return QString::fromUtf8(label) + value;
}

// Names of the book's characters by id; a character without a name is not a name.
class CharacterNames final
{
public:
    explicit CharacterNames(const std::vector<Record> &characters)
    {
        for (const Record &character : characters) {
            // Leaving nameless characters out of the map makes a lookup of their id use the
            // caller's fallback, just as for an unknown id.
            const QString name = textField(character, "name");
            if (!name.isEmpty())
                m_names.insert(textField(character, "id"), name);
        }
    }

    QString nameOr(const Record &record, std::string_view idField, const QString &fallback) const
    {
        return m_names.value(textField(record, idField), fallback);
    }

    // Falls back to the stored id, so a reference to a character that is unnamed or not in the
    // bundle can still be told apart from others.
    QString nameOrId(const Record &record, std::string_view idField) const
    {
        return nameOr(record, idField, stored(record, idField));
    }

private:
    QHash<QString, QString> m_names;
};

// Runs lines(record) for every record, or writes "- None" and an empty line when there are none.
template <typename Lines>
void section(QStringList &out, const char *heading, const std::vector<Record> &records, Lines lines)
{
    out.append(QString::fromUtf8(heading));
    // The empty case writes its own closing blank line. Otherwise lines has to append the blank
    // lines itself, after each record or, as listSection does, once at the end.
    if (records.empty()) {
        out << QStringLiteral("- None") << QString();
        return;
    }
    for (const Record &record : records)
        lines(record);
}

// A section of one line per record, closed by an empty line.
template <typename Line>
void listSection(QStringList &out, const char *heading, const std::vector<Record> &records, Line line)
{
    section(out, heading, records, [&](const Record &record) { out.append(line(record)); });
    // With no records, section has already added the blank line, and a second one would double the
    // gap.
    if (!records.empty())
        out.append(QString());
}

// Returns several lines as one string, so the first entry stands on the label's own line: the tags
// Ann and Bob after "- Characters: " give "- Characters: - Ann" and then "- Bob".
QString tagLines(const Record &chapter, std::string_view tag)
{
    const QStringList tags = textListField(fieldOf(chapter, "tags"), tag);
    if (tags.isEmpty())
        return QStringLiteral("- None");
    QStringList lines;
    for (const QString &entry : tags)
        lines.append(QStringLiteral("- ") + entry);
    return lines.join(QLatin1Char('\n'));
}

QString relationTypes(const Record &relation)
{
    // The list field is preferred, and the single "type" is used when that list is empty. Empty
    // strings are removed afterwards, so an empty list together with an empty type ends as "N/A".
    QStringList types = textListField(relation, "types");
    if (types.isEmpty())
        types = QStringList{textField(relation, "type")};
    types.removeAll(QString());
    return types.isEmpty() ? QStringLiteral("N/A") : types.join(QStringLiteral(", "));
}

// A book without a project has a null record here, in which orNA finds no field, so the deadline
// and target words read "N/A". Category, status and theme colour go through stored and may stay
// blank.
void bookHead(QStringList &out, const BookBundle &bundle)
{
    const Record &book = bundle.book;
    const Record &project = bundle.project;
    out << QStringLiteral("# ") + orFallback(book, "title", QStringLiteral("Untitled Book")) << QString();
    out << QStringLiteral("## Book Metadata") << labelled("- Genre: ", orNA(book, "genre"))
        << labelled("- Category: ", stored(book, "category"))
        << labelled("- Status: ", stored(book, "status"))
        << labelled("- Theme color: ", stored(book, "themeColor")) << QString();
    out << QStringLiteral("## Project") << labelled("- Description: ", plainOrNA(project, "description"))
        << labelled("- Synopsis: ", plainOrNA(project, "synopsis"))
        << labelled("- Deadline: ", orNA(project, "deadline"))
        << labelled("- Target words: ", orNA(project, "targetWordCount")) << QString();
}

void bookCharacters(QStringList &out, const BookBundle &bundle, const CharacterNames &names)
{
    section(out, "## Characters", bundle.characters, [&](const Record &c) {
        out << QStringLiteral("### ") + orFallback(c, "name", QStringLiteral("Unnamed Character"))
            << labelled("- Role: ", orNA(c, "role")) << labelled("- Faction: ", orNA(c, "faction"))
            << labelled("- Aliases: ", joinedOrNA(c, "aliases"))
            << labelled("- Nickname: ", orNA(c, "nickname")) << labelled("- Goals: ", orNA(c, "goals"))
            << labelled("- Fears: ", orNA(c, "fears")) << labelled("- Secrets: ", orNA(c, "secrets"))
            << labelled("- Backstory: ", plainOrNA(c, "backstory")) << QString();
    });
    // A relation between Ann and Bob of type friend, with no description, reads "- Ann -> Bob:
    // friend (No description)". One arg call fills all four places, so a percent sign in a name is
    // not taken for a placeholder.
    listSection(out, "## Character Relationships", bundle.characterRelations, [&](const Record &r) {
        return QStringLiteral("- %1 -> %2: %3 (%4)")
            .arg(names.nameOrId(r, "characterId"), names.nameOrId(r, "relatedCharacterId"), relationTypes(r),
                 orFallback(r, "description", QStringLiteral("No description")));
    });
    section(out, "## Character Arcs", bundle.characterArcs, [&](const Record &a) {
        out << QStringLiteral("### ") + names.nameOrId(a, "characterId")
            << labelled("- Beginning: ", orNA(a, "beginning")) << labelled("- Middle: ", orNA(a, "middle"))
            << labelled("- Ending: ", orNA(a, "ending")) << QString();
    });
}

void bookChapters(QStringList &out, const BookBundle &bundle)
{
    // Counts the chapters as they are written, not from a stored number, so a chapter left out of
    // the bundle leaves no gap in the numbering.
    int position = 0;
    section(out, "## Chapters", bundle.chapters, [&](const Record &c) {
        // The title is filled in after the number, so nothing in it can be mistaken for a
        // placeholder. The content is written through stored and keeps any markup it has, unlike
        // fields that go through plainOrNA.
        out << QStringLiteral("### Chapter %1: %2")
                   .arg(++position)
                   .arg(orFallback(c, "title", QStringLiteral("Untitled Chapter")))
            << labelled("- Status: ", stored(c, "status"))
            << labelled("- Word count: ", stored(c, "wordCount"))
            << labelled("- Summary: ", orNA(c, "summary"))
            << labelled("- Characters: ", tagLines(c, "characters"))
            << labelled("- Locations: ", tagLines(c, "locations"))
            << labelled("- Events: ", tagLines(c, "events")) << QString() << QStringLiteral("Content:")
            << stored(c, "content") << QString();
    });
}

// Users and owners are resolved with nameOr, so an unknown character reads "N/A" here, whereas
// relationships and arcs show the id.
void bookLore(QStringList &out, const BookBundle &bundle, const CharacterNames &names)
{
    const QString na = QStringLiteral("N/A");
    section(out, "## Abilities", bundle.abilities, [&](const Record &a) {
        out << QStringLiteral("### ") + orFallback(a, "name", QStringLiteral("Unnamed Ability"))
            << labelled("- Type: ", stored(a, "type"))
            << labelled("- User: ", names.nameOr(a, "characterId", na))
            << labelled("- Description: ", plainOrNA(a, "description"))
            << labelled("- Limitations: ", orNA(a, "limitations")) << QString();
    });
    section(out, "## Items", bundle.items, [&](const Record &i) {
        out << QStringLiteral("### ") + orFallback(i, "name", QStringLiteral("Unnamed Item"))
            << labelled("- Type: ", stored(i, "type"))
            << labelled("- Owner: ", names.nameOr(i, "ownerCharacterId", na))
            << labelled("- Status: ", stored(i, "status")) << labelled("- Effect: ", plainOrNA(i, "effect"))
            << labelled("- Origin: ", orNA(i, "origin")) << QString();
    });
    section(out, "## World Building", bundle.worldEntries, [&](const Record &w) {
        out << QStringLiteral("### ") + orFallback(w, "name", QStringLiteral("Unnamed Entry"))
            << labelled("- Kind: ", stored(w, "kind"))
            << labelled("- Custom category: ", orNA(w, "customCategory"))
            << labelled("- Description: ", plainOrNA(w, "description"))
            << labelled("- Tags: ", joinedOrNA(w, "tags")) << QString();
    });
}

// Acts and notes take several lines and close each record with a blank line. Scene cards,
// foreshadowing and conflicts take one line each and share one blank line at the end of their
// list.
void bookStructure(QStringList &out, const BookBundle &bundle)
{
    section(out, "## Story Structure", bundle.storyActs, [&](const Record &a) {
        out << QStringLiteral("### ") + stored(a, "act") << plainOrNA(a, "notes") << QString();
    });
    listSection(out, "## Scene Cards", bundle.sceneCards, [](const Record &s) {
        return QStringLiteral("- [%1] %2: %3")
            .arg(stored(s, "act"), orFallback(s, "title", QStringLiteral("Untitled Scene")),
                 orNA(s, "summary"));
    });
    listSection(out, "## Foreshadowing", bundle.foreshadowing, [](const Record &f) {
        return QStringLiteral("- %1 (%2)").arg(stored(f, "description"), stored(f, "status"));
    });
    listSection(out, "## Conflicts", bundle.conflicts, [](const Record &c) {
        return QStringLiteral("- [%1] %2: %3 (%4)")
            .arg(stored(c, "type"), stored(c, "title"), orNA(c, "description"), stored(c, "status"));
    });
    section(out, "## Notes", bundle.notes, [&](const Record &n) {
        out << QStringLiteral("### ") + orFallback(n, "title", QStringLiteral("Untitled Note"))
            << plainOrNA(n, "content") << QString();
    });
}

// The digest of one book inside the library document. Its headings sit one level below those of
// the single-book layout, because the top level belongs to the library title, and chapter content
// is left out.
void libraryBook(QStringList &out, const BookBundle &bundle)
{
    const Record &book = bundle.book;
    out << QStringLiteral("## ") + orFallback(book, "title", QStringLiteral("Untitled Book"))
        << labelled("- Genre: ", orNA(book, "genre")) << labelled("- Status: ", stored(book, "status"))
        << labelled("- Category: ", stored(book, "category")) << QString();
    listSection(out, "### Characters", bundle.characters, [](const Record &c) {
        return QStringLiteral("- %1 (%2)")
            .arg(orFallback(c, "name", QStringLiteral("Unnamed Character")), orNA(c, "role"));
    });
    // Local to this call, so numbering starts again at 1 for the next book.
    int position = 0;
    listSection(out, "### Chapters", bundle.chapters, [&](const Record &c) {
        return QStringLiteral("- Chapter %1: %2 | %3 words | %4")
            .arg(QString::number(++position), orFallback(c, "title", QStringLiteral("Untitled Chapter")),
                 stored(c, "wordCount"), orNA(c, "summary"));
    });
    listSection(out, "### World", bundle.worldEntries, [](const Record &w) {
        return QStringLiteral("- %1 (%2)")
            .arg(orFallback(w, "name", QStringLiteral("Unnamed Entry")), stored(w, "kind"));
    });
    // Abilities and items share one heading, so this part does not use listSection. Each kind adds
    // its own "- None", and a book with neither shows the line twice.
    out.append(QStringLiteral("### Abilities / Items"));
    for (const Record &a : bundle.abilities)
        out.append(QStringLiteral("- Ability: %1 (%2)")
                       .arg(orFallback(a, "name", QStringLiteral("Unnamed Ability")), stored(a, "type")));
    if (bundle.abilities.empty())
        out.append(QStringLiteral("- None"));
    for (const Record &i : bundle.items)
        out.append(QStringLiteral("- Item: %1 (%2)")
                       .arg(orFallback(i, "name", QStringLiteral("Unnamed Item")), stored(i, "type")));
    if (bundle.items.empty())
        out.append(QStringLiteral("- None"));
    out << QString() << QStringLiteral("---") << QString();
}

} // namespace

// Tags become spaces rather than vanish, so "one</p><p>two" gives "one two" and not "onetwo". Line
// breaks count as white space and collapse too, so the result is one line and cannot break out of
// the list item it is placed in.
QString markdownPlainText(const QString &richText)
{
    static const QRegularExpression tag(QStringLiteral("<[^>]+>"));
    static const QRegularExpression space(kSpaceClass + QLatin1Char('+'));
    QString text = richText;
    text.replace(tag, QStringLiteral(" "));
    text.replace(space, QStringLiteral(" "));
    return trimmedText(text);
}

QString safeFileName(const QString &title)
{
    static const QString forbidden = QStringLiteral("<>:\"/\\|?*");
    QString name = title;
    // Replacing comes before trimming, so "A/B: C?" becomes "A-B- C-", and a tab or line break at
    // the end turns into a dash instead of being trimmed. The fallback name is left for titles
    // that are empty or just spaces.
    for (QChar &c : name) {
        if (c.unicode() < 32 || forbidden.contains(c))
            c = QLatin1Char('-');
    }
    name = trimmedText(name);
    return name.isEmpty() ? QStringLiteral("tessaly") : name;
}

QString libraryMarkdownFileName(const QString &dayKey)
{
    return QStringLiteral("tessaly-library-ai-bundle_%1.md").arg(dayKey);
}

// The title is made fit for a file name, but dayKey is inserted as it is, so callers must pass one
// without forbidden characters.
QString bookMarkdownFileName(const QString &bookTitle, const QString &dayKey)
{
    return QStringLiteral("%1_ai-bundle_%2.md").arg(safeFileName(bookTitle), dayKey);
}

QString libraryMarkdown(const Database &db, QStringList *skipped)
{
    QStringList out{QStringLiteral("# Tessaly Library Export"), QString(),
                    QStringLiteral("Exported at: ") + Clock::nowIso(), QString()};
    // Only the keys are read here, and bundles are then built one at a time, so the records of the
    // whole library are not held at once. The table name becomes part of the SQL text and is not a
    // bound value, hence the quoting.
    const QList<QVariantList> books =
        db.select(QStringLiteral("SELECT key FROM %1 ORDER BY key").arg(quotedIdentifier(Tables::books)));
    for (const QVariantList &row : books) {
        // A book whose record is damaged gives no bundle and is passed over here; the search over
        // the whole books table after the loop adds its name to skipped.
        if (const std::optional<BookBundle> bundle = buildBookBundle(db, row.value(0).toString())) {
            libraryBook(out, *bundle);
            // The caller may pass null when the names of left-out records are not wanted.
            if (skipped)
                *skipped += bundle->skipped;
        }
    }
    if (skipped)
        *skipped += unreadableRecords(db, Tables::books);
    return out.join(QLatin1Char('\n'));
}

// Works from the bundle alone and does not touch the database. The name map is built first because
// characters, relationships, arcs, abilities and items refer to it; the order of the calls below
// is the order of the document. The last line appended is empty, so the joined text ends with a
// line break.
QString bookMarkdown(const BookBundle &bundle)
{
    const CharacterNames names(bundle.characters);
    QStringList out;
    bookHead(out, bundle);
    bookCharacters(out, bundle, names);
    bookChapters(out, bundle);
    bookLore(out, bundle, names);
    bookStructure(out, bundle);
    return out.join(QLatin1Char('\n'));
}

} // namespace tessaly
