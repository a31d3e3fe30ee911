/*
 * Finds the chapters that mention a character by plain substring search: the character's names and
 * each chapter's joined text are prepared first, then compared chapter by chapter, keeping the
 * given order.
 */
#include "storybible/chapterappearances.h"

#include "app/i18n.h"

namespace tessaly {

QStringList appearanceNames(const Record &character)
{
    QStringList candidates{textField(character, "name"), textField(character, "nickname")};
    candidates.append(textListField(character, "aliases"));
    QStringList names;
    // An empty name must not get through, since every text contains the empty string and all
    // chapters would match.
    for (const QString &candidate : candidates)
        if (const QString trimmed = candidate.trimmed(); !trimmed.isEmpty())
            names.append(trimmed);
    return names;
}

QString appearanceText(const Record &chapter)
{
    // The line breaks stop a name from matching across two fields, such as a title ending in "An"
    // before a summary starting with "na".
    return textField(chapter, "title") + QLatin1Char('\n') + textField(chapter, "summary") +
           QLatin1Char('\n') + textField(chapter, "content");
}

QStringList detectAppearances(const QStringList &names, const std::vector<ChapterSearchText> &chapters)
{
    QStringList found;
    if (names.isEmpty())
        return found;
    for (const ChapterSearchText &chapter : chapters) {
        const bool mentioned = std::any_of(names.begin(), names.end(), [&chapter](const QString &name) {
            // Matches inside longer words too: "Ann" is found in "Annabel".
            return chapter.text.contains(name, Qt::CaseSensitive);
        });
        if (mentioned)
            found.append(chapter.id);
    }
    return found;
}

QString chapterNumberText(int position)
{
    return translate(QStringLiteral("chapter.number"), {{QStringLiteral("n"), position}});
}

QString chapterDisplayName(const QString &title, int position)
{
    // A title of spaces alone counts as none; any other is returned untrimmed.
    return title.trimmed().isEmpty() ? chapterNumberText(position) : title;
}

} // namespace tessaly
