/*
 * Looks one query up in three places: the chapter index, then the characters and notes tables,
 * filtered by book. The query is trimmed and lower-cased once, and each source is then scanned in
 * order for it as a plain substring. Each list has its own cap, so a full one doesn't shorten the
 * next.
 */
#include "writing/quickswitchersearch.h"

#include "store/database.h"
#include "store/tablenames.h"

#include <functional>

namespace tessaly {

namespace {

void collect(const std::vector<Record> &records, const QString &query,
             const std::function<QString(const Record &)> &textOf, std::vector<Record> &found)
{
    for (const Record &record : records) {
        if (found.size() == QuickSwitcherSearch::perKind)
            return;
        if (textOf(record).toLower().contains(query))
            found.push_back(record);
    }
}

QString joined(std::initializer_list<QString> parts)
{
    // The space keeps two fields from running together: "Ann" and "Bo" give "ann bo", which "nbo"
    // doesn't match.
    return QStringList(parts).join(QLatin1Char(' '));
}

} // namespace

QuickSwitcherSearch QuickSwitcherSearch::run(const Database &db, const ChapterTextIndex &chapters,
                                             const QString &bookId, const QString &query)
{
    QuickSwitcherSearch search;
    const QString needle = query.trimmed().toLower();
    // An empty needle is contained in every text, so a blank query would otherwise list the first
    // eight of each kind.
    if (needle.isEmpty())
        return search;
    for (const ChapterTextIndex::Entry &chapter : chapters.entries()) {
        if (search.chapters.size() == perKind)
            break;
        if (chapter.searchText.contains(needle))
            search.chapters.push_back(chapter);
    }
    const Record book = toUtf8(bookId);
    collect(
        db.where(Tables::characters, QStringLiteral("bookId"), book), needle,
        [](const Record &c) {
            return joined({textField(c, "name"), textListField(c, "aliases").join(QLatin1Char(' ')),
                           textField(c, "nickname")});
        },
        search.characters);
    collect(
        db.where(Tables::notes, QStringLiteral("bookId"), book), needle,
        [](const Record &n) {
            return joined({textField(n, "title"), textField(n, "content"),
                           textListField(n, "tags").join(QLatin1Char(' '))});
        },
        search.notes);
    return search;
}

} // namespace tessaly
