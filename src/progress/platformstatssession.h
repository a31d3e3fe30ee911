#pragma once

#include "app/platformschedule.h"
#include "app/updatecalendar.h"
#include "progress/platformfigures.h"
#include "store/chaptersummary.h"
#include "store/record.h"
#include "store/storeresult.h"

#include <QDate>
#include <QHash>
#include <QObject>

#include <optional>
#include <string_view>
#include <vector>

namespace tessaly {

class Database;
class LiveQuery;
class RecordSession;

// What the day dialog of the platform-stats calendar shows.
struct PlatformDay
{
    struct Completed
    {
        QString platform; // display name; empty when the platform no longer exists
        QString chapter;  // title; empty when untitled or none
    };
    QString dayKey;
    qint64 words = 0; // every book's logged words of the day
    QStringList scheduled;
    std::vector<Completed> completed;
};

// The platform-stats view of one book, without widgets: its platforms (the first one counts as
// chosen while none is), their statistics entries and the book's chapters, read live; one entry
// draft per platform for as long as the program runs; the platform's fields stored at every change.
class PlatformStatsSession final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(PlatformStatsSession)

public:
    // Adding a draft whose date is no day key stores nothing.
    struct Added
    {
        StoreResult result;
        bool badDate = false;
    };

    // The names offered for a platform, in the picker's order.
    static const QStringList &platformNames();

    explicit PlatformStatsSession(Database &db, QObject *parent = nullptr);
    ~PlatformStatsSession() override;

    // The live reads, for the view to put to sleep while hidden.
    std::vector<LiveQuery *> queries() const;
    void setBook(const std::optional<QString> &bookId);
    std::optional<QString> bookId() const;

    const std::vector<ScheduledPlatform> &platforms() const { return m_platforms; }
    // The chosen platform, else the book's first; empty without platforms.
    QString selectedId() const;
    const ScheduledPlatform *selected() const;
    std::optional<qint64> targetViews(const QString &platformId) const;
    void select(const QString &platformId);
    StoreResult addPlatform();
    // Stores one field of the chosen platform at once, with updatedAt.
    StoreResult setPlatformField(std::string_view field, const Record &value);
    // Adds or removes the day's weekday in the chosen platform's update days.
    StoreResult toggleScheduledDay(const QDate &day);

    const std::vector<StatEntry> &entries() const { return m_entries; }
    const std::vector<ChapterSummary> &chapters() const { return m_chapters; }
    QString chapterTitle(const QString &chapterId) const;
    QString displayNameOf(const QString &platformId) const;

    // The chosen platform's draft; a new one when it has none. Null without a chosen platform.
    const Record *draft();
    void setDraftField(std::string_view field, const Record &value);
    // Puts a day into the chosen platform's draft.
    void editDay(const QDate &day);
    Added addEntry();

    PlatformDay dayOf(const QDate &day) const;
    // The entries of the chosen platform dated the day.
    int selectedEntriesOn(const QString &dayKey) const;

    StoreResult deleteEntry(const QString &entryId);
    StoreResult deleteSelectedEntries();
    StoreResult deleteSelectedEntriesOn(const QString &dayKey);
    // The platform with its entries; the first remaining platform is chosen next.
    StoreResult deleteSelectedPlatform();

Q_SIGNALS:
    void platformsChanged();
    void selectionChanged();
    void entriesChanged();
    void chaptersChanged();
    void draftChanged();

private:
    void readPlatforms();
    void readEntries();
    void readChapters();
    StoreResult removeEntries(const QStringList &ids);
    Record newDraft() const;

    Database &m_db;
    RecordSession *m_session = nullptr;
    LiveQuery *m_entryQuery = nullptr;
    LiveQuery *m_chapterQuery = nullptr;
    std::vector<ScheduledPlatform> m_platforms;
    std::vector<StatEntry> m_entries;
    std::vector<ChapterSummary> m_chapters;
    QHash<QString, QString> m_chapterTitles;
    QHash<QString, Record> m_drafts; // by platform id
    QString m_shownSelection;
};

} // namespace tessaly
