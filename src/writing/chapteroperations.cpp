/*
 * Creates, copies and reorders chapter records, and holds the rules for showing titles and
 * statuses. A chapter's place is its sortOrder: duplicate() appends by using the chapter count,
 * while move() turns a single drag into a complete id list and leaves the writing to reorder().
 * The title and status helpers touch no database, and duplicate() uses one of them to name its
 * copy.
 */
#include "writing/chapteroperations.h"

#include "store/chaptersummary.h"
#include "store/clock.h"
#include "store/database.h"
#include "store/deletions.h"
#include "store/recorddefaults.h"
#include "store/tablenames.h"
#include "store/transaction.h"
#include "store/writingfigures.h"
#include "writing/chaptervolumes.h"

#include <QHash>

namespace tessaly {

namespace {

QStringList idsOf(const std::vector<ChapterSummary> &chapters)
{
    QStringList ids;
    ids.reserve(qsizetype(chapters.size()));
    for (const ChapterSummary &chapter : chapters)
        ids.append(chapter.id);
    return ids;
}

} // namespace

ChapterOperations::Created ChapterOperations::add(Database &db, const QString &bookId,
                                                  const QString &untitledTitle)
{
    const int count = int(WritingFigures::chapterCount(db, bookId));
    Record chapter = RecordDefaults::chapter(bookId, count);
    // The number comes from the chapter count and not from the titles in use: with 4 chapters in
    // the book the new title ends in 5.
    chapter["title"] = toUtf8(untitledTitle + QLatin1Char(' ') + QString::number(count + 1));
    chapter["status"] = "draft";
    chapter["sourceMeta"] = Record{{"type", "manual"}};
    const QString id = textField(chapter, "id");
    return {db.insert(Tables::chapters, chapter), id};
}

ChapterOperations::Created ChapterOperations::duplicate(Database &db, const QString &chapterId,
                                                        const QString &untitledTitle,
                                                        const QString &copySuffix)
{
    const std::optional<Record> source = db.get(Tables::chapters, chapterId);
    if (!source)
        return {{StoreError::Failed, QStringLiteral("chapter not found")}, {}};
    const QString bookId = textField(*source, "bookId");
    const qint64 count = WritingFigures::chapterCount(db, bookId);
    // Starting from the whole record carries over fields this code does not name. Those that must
    // differ are overwritten below, above all the id, which would otherwise still be the source's.
    Record copy = *source;
    const QString id = newRecordId();
    const QString now = Clock::nowIso();
    copy["id"] = toUtf8(id);
    // An empty source title is replaced before the suffix is added, so the copy is never titled
    // with the suffix alone.
    copy["title"] =
        toUtf8(listTitle(textField(*source, "title"), untitledTitle) + QLatin1Char(' ') + copySuffix);
    // Positions count from 0, so the chapter count is the position after the last one.
    copy["sortOrder"] = count;
    copy["createdAt"] = toUtf8(now);
    copy["updatedAt"] = toUtf8(now);
    return {db.insert(Tables::chapters, copy), id};
}

StoreResult ChapterOperations::move(Database &db, const QString &bookId, const QString &chapterId,
                                    const QString &targetId)
{
    const std::vector<ChapterSummary> chapters = ChapterSummary::listOfBook(db, bookId);
    QStringList ids = idsOf(chapters);
    const qsizetype from = ids.indexOf(chapterId);
    const qsizetype to = ids.indexOf(targetId);
    // An unknown id or a drop onto itself is reported as success, with nothing written.
    if (from < 0 || to < 0 || from == to)
        return {};
    // The chapter is taken out first and then inserted at the target's index, so the side it lands
    // on depends on the direction. In A B C D, moving A to C gives B C A D, while moving D to B
    // gives A D B C.
    ids.move(from, to);
    // chapters still has the order from before the move, so this index still finds the target
    // there.
    const QString volume = chapters[size_t(to)].volume;
    return reorder(db, bookId, ids, [&](Record &chapter) {
        // Returning false tells reorder() that the record is untouched. The moved chapter is
        // reported as changed only when its volume really differs.
        if (textField(chapter, "id") != chapterId || textField(chapter, "volume") == volume)
            return false;
        ChapterVolumes::setVolume(chapter, volume);
        return true;
    });
}

StoreResult ChapterOperations::reorder(Database &db, const QString &bookId, const QStringList &orderedIds,
                                       const std::function<bool(Record &)> &alsoChange)
{
    return db.transact({Tables::chapters}, [&](Transaction &tx) {
        QHash<QString, qsizetype> positions;
        positions.reserve(orderedIds.size());
        // If an id occurs twice in the list, its later position replaces the earlier one.
        for (qsizetype position = 0; position < orderedIds.size(); ++position)
            positions.insert(orderedIds[position], position);
        // One read of the book; only chapters whose position changes are written.
        std::vector<Record> changed;
        for (Record &chapter : db.chaptersOfBook(bookId)) {
            const auto position = positions.constFind(textField(chapter, "id"));
            // Runs before the position test, so the callback sees every chapter of the book,
            // including those already in place or absent from orderedIds.
            const bool adjusted = alsoChange && alsoChange(chapter);
            // A chapter not in the list keeps its sortOrder. The fallback of -1 equals no
            // position, so a listed chapter without a sortOrder is written. When D moves to B in A
            // B C D, numbered 0 to 3, A is skipped and the other three are written.
            if (position == positions.cend() || integerField(chapter, "sortOrder", -1) == *position) {
                if (adjusted)
                    changed.push_back(std::move(chapter));
                continue;
            }
            chapter["sortOrder"] = *position;
            changed.push_back(std::move(chapter));
        }
        tx.putMany(Tables::chapters, changed);
    });
}

Deletions::Deleted ChapterOperations::remove(Database &db, const QString &chapterId)
{
    return Deletions::deleteChapter(db, chapterId);
}

QString ChapterOperations::renamedTitle(const QString &typed, const QString &untitledTitle)
{
    const QString trimmed = typed.trimmed();
    return trimmed.isEmpty() ? untitledTitle : trimmed;
}

QString ChapterOperations::displayTitle(const QString &title, const QString &untitledTitle)
{
    static const QString placeholderMarks = QStringLiteral("+-\u2190\u2192");
    for (const QChar c : title) {
        // One character that is neither white space nor a mark is enough to keep the title whole,
        // marks included: "+ Storm" stays as it is, while "+ -" reads as untitled. An empty title
        // skips the loop and reads as untitled too.
        if (!c.isSpace() && !placeholderMarks.contains(c))
            return title;
    }
    return untitledTitle;
}

QString ChapterOperations::listTitle(const QString &title, const QString &untitledTitle)
{
    return title.isEmpty() ? untitledTitle : title;
}

QString ChapterOperations::normalStatus(const QString &status)
{
    // The comparison is exact, so "Done" with a capital reads as "draft".
    if (status == QLatin1String("revising") || status == QLatin1String("done"))
        return status;
    return QStringLiteral("draft");
}

std::optional<QString> ChapterOperations::selection(const QStringList &orderedIds,
                                                    const std::optional<QString> &chosen)
{
    // A chosen id that is no longer in the list falls through to the first chapter, and an empty
    // list gives no selection.
    if (chosen && orderedIds.contains(*chosen))
        return chosen;
    if (orderedIds.isEmpty())
        return std::nullopt;
    return orderedIds.first();
}

} // namespace tessaly
