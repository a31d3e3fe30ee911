#include "progress/progresswrites.h"

#include "progress/progressfigures.h"
#include "store/clock.h"
#include "store/database.h"
#include "store/recorddefaults.h"
#include "store/tablenames.h"
#include "store/transaction.h"
#include "writing/chaptersaver.h"

namespace tessaly {

StoreResult ProgressWrites::recordFocusSession(Database &db, const QString &bookId)
{
    return db.transact({Tables::writingLogs}, [&](Transaction &tx) {
        const QString today = Clock::todayKey();
        qint64 words = 0;
        for (const DayWords &day : ProgressFigures::chapterWordsByDay(db, bookId, today))
            words += day.day == today ? day.words : 0;
        const QString id = ChapterSaver::logId(today, bookId);
        Record log = db.get(Tables::writingLogs, id).value_or(Record::object());
        log["id"] = toUtf8(id);
        log["date"] = toUtf8(today);
        log["bookId"] = toUtf8(bookId);
        log["words"] = words;
        log["sessionCount"] = integerField(log, "sessionCount") + 1;
        log["updatedAt"] = toUtf8(Clock::nowIso());
        tx.put(Tables::writingLogs, log);
    });
}

StoreResult ProgressWrites::clearDeadline(Database &db, const QString &bookId)
{
    return db.transact({Tables::projects}, [&](Transaction &tx) {
        std::optional<Record> project = db.get(Tables::projects, bookId);
        if (!project)
            throw StoreFailure(StoreError::Failed, QStringLiteral("the project is gone"));
        (*project)["deadline"] = nullptr;
        (*project)["updatedAt"] = toUtf8(Clock::nowIso());
        tx.put(Tables::projects, *project);
    });
}

StoreResult ProgressWrites::addNote(Database &db, const QString &bookId, const QString &title,
                                    const QString &text)
{
    QString html;
    for (const QString &line : text.split(QLatin1Char('\n')))
        html += QStringLiteral("<p>%1</p>").arg(line.toHtmlEscaped());
    Record note = RecordDefaults::note(bookId);
    note["title"] = toUtf8(title);
    note["content"] = toUtf8(html);
    return db.transact({Tables::notes}, [&](Transaction &tx) { tx.put(Tables::notes, note); });
}

} // namespace tessaly
