/*
 * Finds which characters or chapters of a book a text mentions. Both functions lower-case the text
 * once, collect the names of each record and let mentionsAny look for them, so a record gives its
 * id at most once however many of its names occur.
 */
#include "import/importlinks.h"

namespace tessaly {

namespace {

bool mentionsAny(const QString &lowerText, const QStringList &names)
{
    return std::any_of(names.begin(), names.end(), [&](const QString &name) {
        // Without the empty check, a record lacking a nickname or title would match every text,
        // since a string contains the empty string. Matching is by substring: "Ann" is also found
        // in "planned".
        return !name.isEmpty() && lowerText.contains(name.toLower());
    });
}

} // namespace

QStringList linkCharacters(const QString &text, const std::vector<Record> &characters)
{
    if (characters.empty())
        return {}; // lower-casing a long text is the costly part
    const QString lower = text.toLower();
    QStringList ids;
    for (const Record &character : characters) {
        QStringList names = textListField(character, "aliases");
        names << textField(character, "name") << textField(character, "nickname");
        if (mentionsAny(lower, names))
            ids.append(textField(character, "id"));
    }
    return ids;
}

QStringList linkChapters(const QString &text, const std::vector<Record> &chapters)
{
    if (chapters.empty())
        return {};
    const QString lower = text.toLower();
    QStringList ids;
    for (const Record &chapter : chapters) {
        if (mentionsAny(lower, {textField(chapter, "title")}))
            ids.append(textField(chapter, "id"));
    }
    return ids;
}

} // namespace tessaly
