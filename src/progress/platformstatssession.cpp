/*
 * Keeps the state of the platform-stats view and carries out its edits. The record session owns
 * the platforms, the current book and the explicit choice, while two live queries read the entries
 * and chapters of that same book into members. Edits are written to the database first, and the
 * members are replaced by the read functions, not patched by hand. Most operations go through
 * selectedId(), which falls back to the first platform, so the effective choice can change without
 * anyone choosing. Drafts live only in memory until addEntry() stores one.
 */
#include "progress/platformstatssession.h"

#include "app/ownwrite.h"
#include "app/recordsession.h"
#include "store/clock.h"
#include "store/database.h"
#include "store/deletions.h"
#include "store/livequery.h"
#include "store/recorddefaults.h"
#include "store/tablenames.h"
#include "store/writingfigures.h"

#include <algorithm>

namespace tessaly {

namespace {

// Tells the general record session how platforms differ from other records: their table and
// fields, the default record a book's new platform starts from, and the deletion that goes through
// Deletions.
RecordSession::Config platformConfig()
{
    RecordSession::Config config{Tables::platforms,
                                 {QStringLiteral("name"), QStringLiteral("customName"),
                                  QStringLiteral("targetViews"), QStringLiteral("recurringDays")}};
    config.newRecords = [](const QString &bookId) {
        return Deletions::Snapshot{{{Tables::platforms, RecordDefaults::platform(bookId)}}};
    };
    config.remove = [](Database &db, const QString &id) {
        return Deletions::Deleted{Deletions::deletePlatform(db, id), {}};
    };
    return config;
}

} // namespace

const QStringList &PlatformStatsSession::platformNames()
{
    static const QStringList names{QStringLiteral("Penana"), QStringLiteral("POPO"),
                                   QStringLiteral("狂人小說"), QStringLiteral("Wattpad"),
                                   QStringLiteral("Custom")};
    return names;
}

PlatformStatsSession::PlatformStatsSession(Database &db, QObject *parent)
    : QObject(parent)
    , m_db(db)
    , m_session(new RecordSession(db, platformConfig(), this))
{
    m_entryQuery = new LiveQuery(
        db, {Tables::platformStats}, [this] { readEntries(); }, this);
    m_chapterQuery = new LiveQuery(
        db, {Tables::chapters}, [this] { readChapters(); }, this);
    connect(m_session, &RecordSession::rowsChanged, this, &PlatformStatsSession::readPlatforms);
    // The session reports changes of the explicit choice, but the view follows the effective one.
    // If the first platform is shown by default and is then chosen explicitly, selectedId() stays
    // the same and no signal goes out.
    connect(m_session, &RecordSession::selectionChanged, this, [this] {
        if (selectedId() != m_shownSelection) {
            m_shownSelection = selectedId();
            Q_EMIT selectionChanged();
        }
    });
}

PlatformStatsSession::~PlatformStatsSession() = default;

std::vector<LiveQuery *> PlatformStatsSession::queries() const
{
    return {m_session->query(), m_entryQuery, m_chapterQuery};
}

void PlatformStatsSession::setBook(const std::optional<QString> &bookId)
{
    // The session comes first, because readEntries() and readChapters() ask it for the book.
    m_session->setBook(bookId);
    m_entryQuery->refresh();
    m_chapterQuery->refresh();
}

std::optional<QString> PlatformStatsSession::bookId() const
{
    return m_session->bookId();
}

void PlatformStatsSession::readPlatforms()
{
    // Rebuilding the list invalidates every pointer selected() has handed out.
    m_platforms.clear();
    for (const Record &row : m_session->rows())
        m_platforms.push_back(ScheduledPlatform::fromRecord(row));
    Q_EMIT platformsChanged();
    // While nothing is chosen explicitly, a new first row changes the effective choice. This is
    // signalled after platformsChanged, when the new list is already in place.
    if (selectedId() != m_shownSelection) {
        m_shownSelection = selectedId();
        Q_EMIT selectionChanged();
    }
}

void PlatformStatsSession::readEntries()
{
    // Without a book the list is emptied and the signal still goes out, so no entries of the
    // previous book stay on show.
    m_entries = bookId() ? PlatformFigures::readBook(m_db, *bookId()) : std::vector<StatEntry>();
    Q_EMIT entriesChanged();
}

void PlatformStatsSession::readChapters()
{
    m_chapters = bookId() ? ChapterSummary::listOfBook(m_db, *bookId()) : std::vector<ChapterSummary>();
    // Cleared first, so that titles of deleted chapters or of another book cannot be found any
    // more.
    m_chapterTitles.clear();
    for (const ChapterSummary &chapter : m_chapters)
        m_chapterTitles.insert(chapter.id, chapter.title);
    Q_EMIT chaptersChanged();
}

QString PlatformStatsSession::selectedId() const
{
    // The chosen id is not looked up in m_platforms, so selected() can still return null for an id
    // that is not empty.
    const QString chosen = m_session->selectedId();
    if (!chosen.isEmpty())
        return chosen;
    return m_platforms.empty() ? QString() : m_platforms.front().id;
}

const ScheduledPlatform *PlatformStatsSession::selected() const
{
    const QString id = selectedId();
    const auto found = std::find_if(m_platforms.cbegin(), m_platforms.cend(),
                                    [&id](const ScheduledPlatform &platform) { return platform.id == id; });
    // The pointer leads into m_platforms and holds only until the next readPlatforms().
    return found == m_platforms.cend() ? nullptr : &*found;
}

std::optional<qint64> PlatformStatsSession::targetViews(const QString &platformId) const
{
    // A missing target, or one that is no number, gives none, which keeps it apart from a target
    // of 0.
    const Record *row = m_session->row(platformId);
    if (!row || !row->contains("targetViews") || !(*row)["targetViews"].is_number())
        return std::nullopt;
    return integerField(*row, "targetViews");
}

QString PlatformStatsSession::displayNameOf(const QString &platformId) const
{
    const auto found =
        std::find_if(m_platforms.cbegin(), m_platforms.cend(),
                     [&](const ScheduledPlatform &platform) { return platform.id == platformId; });
    return found == m_platforms.cend() ? QString() : found->displayName();
}

QString PlatformStatsSession::chapterTitle(const QString &chapterId) const
{
    return m_chapterTitles.value(chapterId);
}

void PlatformStatsSession::select(const QString &platformId)
{
    m_session->select(platformId);
}

StoreResult PlatformStatsSession::addPlatform()
{
    const RecordSession::Created created = m_session->create();
    // A failed creation leaves the drafts alone. After a successful one draft() makes a fresh
    // draft when it is next asked.
    if (created.result.ok() && !created.id.isEmpty()) {
        m_drafts.remove(created.id);
        Q_EMIT draftChanged();
    }
    return created.result;
}

StoreResult PlatformStatsSession::setPlatformField(std::string_view field, const Record &value)
{
    const QString id = selectedId();
    // The whole record is read from the database and put back, so the fields not edited here keep
    // their stored values. With no platform, or one no longer stored, nothing is written and a
    // default result is returned.
    std::optional<Record> platform = id.isEmpty() ? std::nullopt : m_db.get(Tables::platforms, id);
    if (!platform)
        return {};
    (*platform)[std::string(field)] = value;
    (*platform)["updatedAt"] = toUtf8(Clock::nowIso());
    return writeAndReread(*m_session->query(), [&] { return m_db.put(Tables::platforms, *platform); });
}

StoreResult PlatformStatsSession::toggleScheduledDay(const QDate &day)
{
    const ScheduledPlatform *platform = selected();
    if (!platform)
        return {};
    const int weekday = PlatformSchedule::weekdayOf(day);
    // The new days are worked out into a separate vector before the write, since a reread of the
    // platforms would leave the pointer dangling.
    const std::vector<int> days = platform->updatesOn(weekday)
                                      ? PlatformSchedule::withoutDay(platform->recurringDays, weekday)
                                      : PlatformSchedule::withDay(platform->recurringDays, weekday);
    return setPlatformField("recurringDays", Record(days));
}

Record PlatformStatsSession::newDraft() const
{
    return RecordDefaults::platformStat(bookId().value_or(QString()), selectedId());
}

const Record *PlatformStatsSession::draft()
{
    const QString id = selectedId();
    if (id.isEmpty())
        return nullptr;
    // The first request stores the new draft in the hash, so later calls return the same one with
    // its edits. The pointer must not be kept across changes to m_drafts.
    auto found = m_drafts.find(id);
    if (found == m_drafts.end())
        found = m_drafts.insert(id, newDraft());
    return &*found;
}

void PlatformStatsSession::setDraftField(std::string_view field, const Record &value)
{
    // Calling draft() first puts a complete default draft into the hash; the index operator alone
    // would start from an empty record holding just this field. No signal is sent from here.
    if (draft())
        m_drafts[selectedId()][std::string(field)] = value;
}

void PlatformStatsSession::editDay(const QDate &day)
{
    setDraftField("date", toUtf8(UpdateCalendar::dayKey(day)));
    Q_EMIT draftChanged();
}

PlatformStatsSession::Added PlatformStatsSession::addEntry()
{
    const Record *current = draft();
    if (!current || !bookId())
        return {};
    // Checked before anything is written; the caller tells this case from a store failure by
    // badDate.
    if (!PlatformFigures::isDayKey(textField(*current, "date")))
        return {{}, true};
    // Works on a copy, so the draft stays as typed if the store fails. Platform and book are set
    // from the current state, whatever the draft holds.
    Record entry = *current;
    entry["platformId"] = toUtf8(selectedId());
    entry["bookId"] = toUtf8(*bookId());
    entry["updatedAt"] = toUtf8(Clock::nowIso());
    const StoreResult result =
        writeAndReread(*m_entryQuery, [&] { return m_db.put(Tables::platformStats, entry); });
    if (result.ok()) {
        // Only a stored entry is replaced by a new draft; after a failure the user's input remains
        // for another try.
        m_drafts.insert(selectedId(), newDraft());
        Q_EMIT draftChanged();
    }
    return {result, false};
}

PlatformDay PlatformStatsSession::dayOf(const QDate &day) const
{
    // The words are read from the database at each call, whereas the platforms and entries below
    // come from the members and so cover the current book alone.
    PlatformDay shown{UpdateCalendar::dayKey(day),
                      WritingFigures::loggedWordsOfDay(m_db, UpdateCalendar::dayKey(day)),
                      {},
                      {}};
    for (const DuePlatform &platform : PlatformSchedule::dueOn(m_platforms, PlatformSchedule::weekdayOf(day)))
        shown.scheduled.push_back(displayNameOf(platform.platformId));
    for (const StatEntry &entry : PlatformFigures::ofDay(m_entries, shown.dayKey))
        shown.completed.push_back({displayNameOf(entry.platformId), chapterTitle(entry.chapterId)});
    return shown;
}

int PlatformStatsSession::selectedEntriesOn(const QString &dayKey) const
{
    const QString id = selectedId();
    return int(std::count_if(m_entries.cbegin(), m_entries.cend(), [&](const StatEntry &entry) {
        return entry.platformId == id && entry.date == dayKey;
    }));
}

StoreResult PlatformStatsSession::removeEntries(const QStringList &ids)
{
    // An empty list returns a default result without touching the database, so the callers below
    // need not check whether they found anything.
    if (ids.isEmpty())
        return {};
    return writeAndReread(*m_entryQuery, [&] { return m_db.removeMany(Tables::platformStats, ids); });
}

StoreResult PlatformStatsSession::deleteEntry(const QString &entryId)
{
    return removeEntries({entryId});
}

StoreResult PlatformStatsSession::deleteSelectedEntries()
{
    QStringList ids;
    // The ids are collected from a copy and removed in one call, so a reread of m_entries cannot
    // disturb the loop.
    for (const StatEntry &entry : PlatformFigures::ofPlatform(m_entries, selectedId(), true))
        ids.push_back(entry.id);
    return removeEntries(ids);
}

StoreResult PlatformStatsSession::deleteSelectedEntriesOn(const QString &dayKey)
{
    QStringList ids;
    for (const StatEntry &entry : PlatformFigures::ofDay(m_entries, dayKey)) {
        if (entry.platformId == selectedId())
            ids.push_back(entry.id);
    }
    return removeEntries(ids);
}

StoreResult PlatformStatsSession::deleteSelectedPlatform()
{
    // Kept as a copy, because the effective choice may be another platform once this one is gone.
    const QString id = selectedId();
    if (id.isEmpty())
        return {};
    const RecordSession::Removed removed = m_session->remove(id);
    if (!removed.result.ok())
        return removed.result;
    // Reached only after a successful removal; a failure returns above with draft and choice
    // unchanged.
    m_drafts.remove(id);
    m_entryQuery->refresh();
    m_session->select(m_platforms.empty() ? QString() : m_platforms.front().id);
    return removed.result;
}

} // namespace tessaly
