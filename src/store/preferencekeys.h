#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <utility>

namespace tessaly {

// The kinds of value the local preference store holds. Preferences reads each kind typed: a
// missing or unreadable value reads as the default, a number is held to its range.

// A JSON string; one of allowed when that list is not empty.
struct ChoicePreference
{
    QString key;
    QString fallback;
    QStringList allowed;
};

// A JSON string, or null for none.
struct OptionalTextPreference
{
    QString key;
};

// A JSON boolean.
struct FlagPreference
{
    QString key;
    bool fallback = false;
};

// A JSON object of booleans; stored fields override the defaults one by one.
struct FlagSetPreference
{
    QString key;
    QList<std::pair<QString, bool>> defaults;
};

// Plain text; empty reads as none.
struct TextPreference
{
    QString key;
    // The longest value the store keeps, in characters; 0 keeps any length.
    qsizetype maxLength = 0;
};

// Plain text that is setText once set, and absent otherwise.
struct MarkPreference
{
    QString key;
    QString setText = QStringLiteral("true");
};

// A whole number as plain text, held to minimum…maximum.
struct RangePreference
{
    QString key;
    int minimum = 0;
    int maximum = 0;
};

// Any JSON document (a draft); a discarded value when absent or unreadable.
struct JsonPreference
{
    QString key;
};

// Every key of the local preference store, declared once with its kind, default and range.
namespace PreferenceKeys {
// The frame.
inline const ChoicePreference module{QStringLiteral("tessaly.module"), QStringLiteral("home"), {}};
inline const OptionalTextPreference book{QStringLiteral("tessaly.book")};
inline const FlagPreference sidebarCollapsed{QStringLiteral("tessaly.sidebar"), false};
inline const ChoicePreference language{
    QStringLiteral("tessaly.language"),
    QStringLiteral("en"),
    {QStringLiteral("zh-TW"), QStringLiteral("zh-CN"), QStringLiteral("en")}};
// No default: it follows the system's colour scheme.
inline const ChoicePreference theme{
    QStringLiteral("tessaly.theme"), QString(), {QStringLiteral("light"), QStringLiteral("dark")}};
// The string layer's own cache of the last language it switched to.
inline const TextPreference cachedLanguage{QStringLiteral("tessaly.i18n.language")};

// Home.
// A JPEG data URL. The bound lies far above any 1600-px photograph; the whole store is read at
// start and rewritten with every change, so a picture beyond it is refused rather than kept.
inline const TextPreference homeBanner{QStringLiteral("tessaly.homeBanner"), 3 * 1024 * 1024};
inline const JsonPreference homeProfile{QStringLiteral("tessaly.homeProfile")}; // {name}

// The writing desk.
inline const FlagSetPreference writingDeskSections{QStringLiteral("tessaly.writing-desk.sections"),
                                                   {{QStringLiteral("characters"), true},
                                                    {QStringLiteral("foreshadowing"), false},
                                                    {QStringLiteral("notes"), false},
                                                    {QStringLiteral("reference"), false},
                                                    {QStringLiteral("versions"), false}}};
// The chapter the desk last showed of each book, shown again when the book is opened.
inline OptionalTextPreference openChapter(const QString &bookId)
{
    return {QStringLiteral("tessaly.writing-desk.chapter.") + bookId};
}
// Script conversion also turns “”‘’ into 「」『』 and back.
inline const FlagPreference convertQuotationMarks{QStringLiteral("tessaly.writing-desk.convert-quotes"),
                                                  false};
inline const RangePreference dailyWordGoal{QStringLiteral("daily_word_goal"), 100, 10000};
// The width the author gave the desk's chapter column, in pixels.
inline const RangePreference chapterColumnWidth{QStringLiteral("tessaly.writing-desk.chapter-column"), 180,
                                                1200};
inline MarkPreference summaryDismissed(const QString &chapterId)
{
    return {QStringLiteral("summary_dismissed_") + chapterId};
}
inline MarkPreference goalCelebrated(const QString &dayKey)
{
    return {QStringLiteral("goal_celebrated_") + dayKey};
}
inline MarkPreference milestoneShown(const QString &bookId, qint64 threshold)
{
    return {QStringLiteral("milestone_shown_%1_%2").arg(bookId).arg(threshold)};
}

// Drafts of the import center and of reviewers.
inline JsonPreference importDraft(const QString &bookId)
{
    return {QStringLiteral("tessaly.import.") + bookId};
}
inline JsonPreference reviewDraft(const QString &reviewId)
{
    return {QStringLiteral("tessaly.review-draft.") + reviewId};
}
// The progress view's focus writing area, per book.
inline TextPreference focusText(const QString &bookId)
{
    return {QStringLiteral("tessaly.progress.focus-text.") + bookId};
}

// The window and the manuscript's display (never the stored text).
inline const TextPreference windowGeometry{QStringLiteral("tessaly.window.geometry")}; // base64
inline const ChoicePreference manuscriptSpacing{
    QStringLiteral("tessaly.manuscript.spacing"),
    QStringLiteral("normal"),
    {QStringLiteral("compact"), QStringLiteral("normal"), QStringLiteral("wide")}};
inline const FlagPreference manuscriptIndent{QStringLiteral("tessaly.manuscript.indent"), false};

// Provider hosts of the AI services.
inline const JsonPreference aiEndpoints{QStringLiteral("tessaly.ai.endpoints")};
} // namespace PreferenceKeys

} // namespace tessaly
