/*
 * Tells whether the onboarding tour is due and turns its answers into the first book. The records
 * are built in memory, stored in one transaction together with the completion setting, and only
 * then does the book become current. isDue reads back the same value that markCompleted and
 * createFirstBook store.
 */
#include "app/onboardinghandover.h"

#include "app/currentbook.h"
#include "app/i18n.h"
#include "app/viewtable.h"
#include "store/clock.h"
#include "store/database.h"
#include "store/recorddefaults.h"
#include "store/settingstable.h"
#include "store/tablenames.h"
#include "store/transaction.h"

namespace tessaly {

const QString OnboardingHandOver::settingKey = QStringLiteral("ui.onboarding");
// Part of the stored value: changing it makes the tour due again for everyone who completed it
// under another version.
const QString OnboardingHandOver::currentVersion = QStringLiteral("v2");

namespace {

// One moment for every record of the hand-over.
Record stamped(Record record, const std::string &now)
{
    // Only a record that already has the field gets a creation time, while updatedAt is set on
    // each.
    if (record.contains("createdAt"))
        record["createdAt"] = now;
    record["updatedAt"] = now;
    return record;
}

Record completedValue()
{
    return Record{{"completed", true}, {"version", toUtf8(OnboardingHandOver::currentVersion)}};
}

} // namespace

ViewRequest FirstBookResult::landing() const
{
    return ViewRequest{ViewTable::chapters, chapterId};
}

bool OnboardingHandOver::isDue(const Database &db)
{
    const Record state = SettingsTable::readSetting(
        db, settingKey, Record{{"completed", false}, {"version", toUtf8(currentVersion)}});
    // Only the boolean true counts as completed; a missing field or another type leaves the tour
    // due.
    const bool completed = state.value("completed", Record(false)) == Record(true);
    return !completed || textField(state, "version") != currentVersion;
}

StoreResult OnboardingHandOver::markCompleted(Database &db)
{
    return SettingsTable::writeSetting(db, settingKey, completedValue());
}

QString OnboardingHandOver::genreText(const QString &genre)
{
    static const QStringList known{QStringLiteral("wuxia"), QStringLiteral("urban"),
                                   QStringLiteral("fantasy"), QStringLiteral("other")};
    // The genre becomes part of a text key, so an unknown one is replaced first; otherwise the key
    // itself could end up as the display text.
    const QString key = known.contains(genre) ? genre : QStringLiteral("other");
    return translate(QStringLiteral("onboarding.genre.") + key);
}

FirstBookResult OnboardingHandOver::createFirstBook(Database &db, CurrentBook &current,
                                                    const FirstBookRequest &request)
{
    const std::string now = toUtf8(Clock::nowIso());
    const std::string title = toUtf8(request.bookTitle.trimmed());
    const QString chapterTitle = request.firstChapterTitle.trimmed();

    Record series = RecordDefaults::series();
    // The series and its book share the one title the author gave.
    series["name"] = title;
    const QString seriesId = textField(series, "id");
    Record book = RecordDefaults::book(seriesId);
    book["title"] = title;
    // Stored as display text in the language of this moment, so a later language switch does not
    // change it.
    book["genre"] = toUtf8(genreText(request.genre));
    const QString bookId = textField(book, "id");

    FirstBookResult outcome;
    // Filled inside the transaction but copied to the result only on success, so a failed call
    // returns empty ids.
    QString madeChapterId;
    // The settings row as SettingsTable writes it: the tour counts as done with the book it made.
    const Record completion{
        {"key", toUtf8(settingKey)}, {"value", serializeRecord(completedValue())}, {"updatedAt", now}};
    // Lists the five tables written below; keep the list and the writes in step.
    outcome.result =
        db.transact({Tables::series, Tables::books, Tables::projects, Tables::chapters, Tables::settings},
                    [&](Transaction &tx) {
                        tx.insert(Tables::series, stamped(series, now));
                        tx.insert(Tables::books, stamped(book, now));
                        tx.put(Tables::projects, stamped(RecordDefaults::project(bookId), now));
                        // The title is trimmed above, so one made of spaces only makes no chapter.
                        if (!chapterTitle.isEmpty()) {
                            Record chapter = RecordDefaults::chapter(bookId, 0);
                            chapter["title"] = toUtf8(chapterTitle);
                            tx.insert(Tables::chapters, stamped(chapter, now));
                            madeChapterId = textField(chapter, "id");
                        }
                        // Written through the transaction and not with markCompleted, so a stored
                        // book and a tour still due cannot occur together.
                        tx.put(Tables::settings, completion);
                    });
    if (outcome.result.ok()) {
        outcome.bookId = bookId;
        outcome.chapterId = madeChapterId;
        // Comes after the transaction, so that whoever reacts to the switch finds the book already
        // stored.
        current.setId(bookId);
    }
    return outcome;
}

} // namespace tessaly
