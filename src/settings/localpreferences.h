#pragma once

#include "store/record.h"

#include <QString>

#include <optional>

namespace tessaly {

class Preferences;

// The feature-owned keys of the local preference store, typed, so that no view spells a key or
// parses a value. The frame's own five keys and the language cache live in Preferences.
// JSON values that do not parse read as absent.
class LocalPreferences final
{
public:
    // The writing desk's side panels: stored fields override these defaults one by one.
    struct WritingDeskSections
    {
        bool characters = true;
        bool foreshadowing = false;
        bool notes = false;
        bool reference = false;
        bool versions = false;

        bool operator==(const WritingDeskSections &) const = default;
    };

    static constexpr int minimumDailyWordGoal = 100;
    static constexpr int maximumDailyWordGoal = 10000;
    static constexpr int milestoneThresholds[] = {10000, 50000, 100000, 200000};

    explicit LocalPreferences(Preferences &preferences);

    // "tessaly.homeBanner": a JPEG data URL.
    std::optional<QString> homeBanner() const;
    void setHomeBanner(const QString &dataUrl);
    void clearHomeBanner();
    // "tessaly.homeProfile": {name}.
    QString homeProfileName() const;
    void setHomeProfileName(const QString &name);

    // "tessaly.writing-desk.sections".
    WritingDeskSections writingDeskSections() const;
    void setWritingDeskSections(const WritingDeskSections &sections);
    // "daily_word_goal": held to 100…10000; none when absent or not a number.
    std::optional<int> dailyWordGoal() const;
    void setDailyWordGoal(int goal);

    // One-time flags of the writing desk ("true" once set).
    bool summaryDismissed(const QString &chapterId) const;
    void setSummaryDismissed(const QString &chapterId);
    bool goalCelebrated(const QString &dayKey) const;
    void setGoalCelebrated(const QString &dayKey);
    bool milestoneShown(const QString &bookId, int threshold) const;
    void setMilestoneShown(const QString &bookId, int threshold);
    // "tessaly.open-create-book": the writing desk sent the author to the library to create a book.
    bool openCreateBookRequested() const;
    void requestOpenCreateBook();
    void clearOpenCreateBook();

    // "tessaly.import.<bookId>": the import center's draft; a discarded value when absent.
    Record importDraft(const QString &bookId) const;
    void setImportDraft(const QString &bookId, const Record &draft);
    void clearImportDraft(const QString &bookId);
    // "tessaly.review-draft.<reviewId>": a reviewer's draft; a discarded value when absent.
    Record reviewDraft(const QString &reviewId) const;
    void setReviewDraft(const QString &reviewId, const Record &draft);
    void clearReviewDraft(const QString &reviewId);

private:
    bool flag(const QString &key) const;
    void setFlag(const QString &key);

    Preferences &m_preferences;
};

} // namespace tessaly
