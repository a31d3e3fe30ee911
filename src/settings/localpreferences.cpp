/*
 * Gives typed access to values kept in Preferences as text or JSON. Nothing is cached: each getter
 * reads the store and each setter writes to it at once, so several instances over the same
 * Preferences see the same values. Fixed keys serve the whole application, while built keys add an
 * id, a day or a threshold to a prefix. Getters check or limit what they read where needed, since
 * stored text may hold anything.
 */
#include "settings/localpreferences.h"

#include "store/preferences.h"

#include <algorithm>
#include <cmath>

namespace tessaly {

namespace {

// Stored values are found by these exact strings; changing one leaves whatever was saved under the
// old key unread.
const QString kHomeBanner = QStringLiteral("tessaly.homeBanner");
const QString kHomeProfile = QStringLiteral("tessaly.homeProfile");
const QString kWritingDeskSections = QStringLiteral("tessaly.writing-desk.sections");
const QString kDailyWordGoal = QStringLiteral("daily_word_goal");
const QString kOpenCreateBook = QStringLiteral("tessaly.open-create-book");

QString summaryKey(const QString &chapterId)
{
    return QStringLiteral("summary_dismissed_") + chapterId;
}

QString celebratedKey(const QString &dayKey)
{
    return QStringLiteral("goal_celebrated_") + dayKey;
}

QString milestoneKey(const QString &bookId, int threshold)
{
    // Book b1 and threshold 1000 give milestone_shown_b1_1000, so each threshold is remembered
    // separately for each book.
    return QStringLiteral("milestone_shown_%1_%2").arg(bookId).arg(threshold);
}

QString importKey(const QString &bookId)
{
    return QStringLiteral("tessaly.import.") + bookId;
}

QString reviewKey(const QString &reviewId)
{
    return QStringLiteral("tessaly.review-draft.") + reviewId;
}

} // namespace

// Keeps a reference, so the Preferences object must outlive this one.
LocalPreferences::LocalPreferences(Preferences &preferences)
    : m_preferences(preferences)
{}

std::optional<QString> LocalPreferences::homeBanner() const
{
    const std::optional<QString> banner = m_preferences.readText(kHomeBanner);
    // Empty text counts as no banner, so setting an empty one reads back like a cleared one.
    if (!banner || banner->isEmpty())
        return std::nullopt;
    return banner;
}

void LocalPreferences::setHomeBanner(const QString &dataUrl)
{
    m_preferences.writeText(kHomeBanner, dataUrl);
}

void LocalPreferences::clearHomeBanner()
{
    m_preferences.remove(kHomeBanner);
}

QString LocalPreferences::homeProfileName() const
{
    return textField(m_preferences.readJson(kHomeProfile), "name");
}

void LocalPreferences::setHomeProfileName(const QString &name)
{
    // The record is written with the name as its only field.
    m_preferences.writeJson(kHomeProfile, Record{{"name", toUtf8(name)}});
}

LocalPreferences::WritingDeskSections LocalPreferences::writingDeskSections() const
{
    const Record stored = m_preferences.readJson(kWritingDeskSections);
    // A default-constructed value supplies the fallback for each field, so the defaults live in
    // the struct alone.
    const WritingDeskSections defaults;
    WritingDeskSections sections;
    sections.characters = boolField(stored, "characters", defaults.characters);
    sections.foreshadowing = boolField(stored, "foreshadowing", defaults.foreshadowing);
    sections.notes = boolField(stored, "notes", defaults.notes);
    sections.reference = boolField(stored, "reference", defaults.reference);
    sections.versions = boolField(stored, "versions", defaults.versions);
    return sections;
}

void LocalPreferences::setWritingDeskSections(const WritingDeskSections &sections)
{
    // These field names must match the ones read in writingDeskSections, or a saved choice falls
    // back to its default.
    m_preferences.writeJson(kWritingDeskSections, Record{{"characters", sections.characters},
                                                         {"foreshadowing", sections.foreshadowing},
                                                         {"notes", sections.notes},
                                                         {"reference", sections.reference},
                                                         {"versions", sections.versions}});
}

// Empty when nothing is stored or the text is not a finite number; otherwise rounded and limited.
// Within the limits, " 1500.6 " is trimmed and becomes 1501.
std::optional<int> LocalPreferences::dailyWordGoal() const
{
    const std::optional<QString> text = m_preferences.readText(kDailyWordGoal);
    if (!text)
        return std::nullopt;
    bool ok = false;
    const double goal = text->trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(goal))
        return std::nullopt;
    // Clamped while still a double, because converting a value beyond int's range, such as 1e20,
    // is undefined.
    return static_cast<int>(std::clamp<double>(std::round(goal), minimumDailyWordGoal, maximumDailyWordGoal));
}

void LocalPreferences::setDailyWordGoal(int goal)
{
    // Limited on writing as well, so the stored text is already in range.
    m_preferences.writeText(kDailyWordGoal,
                            QString::number(std::clamp(goal, minimumDailyWordGoal, maximumDailyWordGoal)));
}

bool LocalPreferences::flag(const QString &key) const
{
    // Only the exact text true counts; a missing key compares unequal and reads as false.
    return m_preferences.readText(key) == QStringLiteral("true");
}

// Flags go one way: this class has no call that takes one back.
void LocalPreferences::setFlag(const QString &key)
{
    m_preferences.writeText(key, QStringLiteral("true"));
}

bool LocalPreferences::summaryDismissed(const QString &chapterId) const
{
    return flag(summaryKey(chapterId));
}

void LocalPreferences::setSummaryDismissed(const QString &chapterId)
{
    setFlag(summaryKey(chapterId));
}

// The day is part of the key, so a new day starts without the flag.
bool LocalPreferences::goalCelebrated(const QString &dayKey) const
{
    return flag(celebratedKey(dayKey));
}

void LocalPreferences::setGoalCelebrated(const QString &dayKey)
{
    setFlag(celebratedKey(dayKey));
}

bool LocalPreferences::milestoneShown(const QString &bookId, int threshold) const
{
    return flag(milestoneKey(bookId, threshold));
}

void LocalPreferences::setMilestoneShown(const QString &bookId, int threshold)
{
    setFlag(milestoneKey(bookId, threshold));
}

bool LocalPreferences::openCreateBookRequested() const
{
    // Stored as 1 and not as true, so flag() would not recognise it. Reading does not use the
    // request up; it stands until clearOpenCreateBook.
    return m_preferences.readText(kOpenCreateBook) == QStringLiteral("1");
}

void LocalPreferences::requestOpenCreateBook()
{
    m_preferences.writeText(kOpenCreateBook, QStringLiteral("1"));
}

void LocalPreferences::clearOpenCreateBook()
{
    m_preferences.remove(kOpenCreateBook);
}

// Import drafts are kept per book, so saving one leaves those of other books alone.
Record LocalPreferences::importDraft(const QString &bookId) const
{
    return m_preferences.readJson(importKey(bookId));
}

void LocalPreferences::setImportDraft(const QString &bookId, const Record &draft)
{
    m_preferences.writeJson(importKey(bookId), draft);
}

void LocalPreferences::clearImportDraft(const QString &bookId)
{
    m_preferences.remove(importKey(bookId));
}

Record LocalPreferences::reviewDraft(const QString &reviewId) const
{
    return m_preferences.readJson(reviewKey(reviewId));
}

// Written under the review's id, so the same id is needed to read or clear the draft later.
void LocalPreferences::setReviewDraft(const QString &reviewId, const Record &draft)
{
    m_preferences.writeJson(reviewKey(reviewId), draft);
}

void LocalPreferences::clearReviewDraft(const QString &reviewId)
{
    m_preferences.remove(reviewKey(reviewId));
}

} // namespace tessaly
