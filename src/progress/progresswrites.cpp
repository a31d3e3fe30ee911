#include "progress/progresswrites.h"

#include "store/clock.h"
#include "store/database.h"
#include "store/tablenames.h"
#include "store/transaction.h"
#include "store/writingfigures.h"
#include "writing/chaptersaver.h"

namespace tessaly {

namespace {

// sessionCount counts every writing event of the day, chapter saves included, as stored files and
// other copies of the workspace expect; the finished focus periods have a field of their own.
constexpr const char *kFocusSessions = "focusSessions";

} // namespace

StoreResult ProgressWrites::recordFocusSession(Database &db, const QString &bookId)
{
    return db.transact({Tables::writingLogs}, [&](Transaction &tx) {
        const QString today = Clock::todayKey();
        const qint64 words = WritingFigures::bookWordsOfDay(db, bookId, today);
        const QString id = ChapterSaver::logId(today, bookId);
        Record log = db.get(Tables::writingLogs, id).value_or(Record::object());
        log["id"] = toUtf8(id);
        log["date"] = toUtf8(today);
        log["bookId"] = toUtf8(bookId);
        log["words"] = words;
        log["sessionCount"] = integerField(log, "sessionCount") + 1;
        log[kFocusSessions] = focusSessions(log) + 1;
        log["updatedAt"] = toUtf8(Clock::nowIso());
        tx.put(Tables::writingLogs, log);
    });
}

qint64 ProgressWrites::focusSessions(const Record &log)
{
    return integerField(log, kFocusSessions);
}

StoreResult ProgressWrites::clearDeadline(Database &db, const QString &bookId)
{
    return db.transact({Tables::projects}, [&](Transaction &tx) {
        // Unlike the log above, a missing project is not started from an empty object, which would
        // leave a record without its other fields.
        std::optional<Record> project = db.get(Tables::projects, bookId);
        if (!project)
            throw StoreFailure(StoreError::Failed, QStringLiteral("the project is gone"));
        (*project)["deadline"] = nullptr;
        (*project)["updatedAt"] = toUtf8(Clock::nowIso());
        tx.put(Tables::projects, *project);
    });
}

} // namespace tessaly
