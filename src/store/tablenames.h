/*
 * Holds the table names as shared constants, so a misspelt name is a compile error instead of a
 * query that fails at run time. Being inline, each constant is one object for the whole program,
 * however many sources include it. The strings are the names used in the SQL itself: renaming a
 * constant is free, while changing its text points the code at a different table. Keep the case
 * exact too, as Transaction compares names case-sensitively although SQLite does not.
 */
#pragma once

#include <QString>

namespace tessaly {

// The names of the workspace tables, spelt once.
namespace Tables {
inline const QString series = QStringLiteral("series");
inline const QString books = QStringLiteral("books");
inline const QString projects = QStringLiteral("projects");
inline const QString chapters = QStringLiteral("chapters");
inline const QString chapterVersions = QStringLiteral("chapterVersions");
inline const QString assets = QStringLiteral("assets");
inline const QString characters = QStringLiteral("characters");
inline const QString characterRelations = QStringLiteral("characterRelations");
inline const QString characterArcs = QStringLiteral("characterArcs");
inline const QString worldEntries = QStringLiteral("worldEntries");
inline const QString storyActs = QStringLiteral("storyActs");
inline const QString sceneCards = QStringLiteral("sceneCards");
inline const QString foreshadowing = QStringLiteral("foreshadowing");
inline const QString conflicts = QStringLiteral("conflicts");
inline const QString notes = QStringLiteral("notes");
inline const QString inspirationCards = QStringLiteral("inspirationCards");
inline const QString scratchpadSessions = QStringLiteral("scratchpadSessions");
inline const QString writingLogs = QStringLiteral("writingLogs");
inline const QString platformStats = QStringLiteral("platformStats");
inline const QString platforms = QStringLiteral("platforms");
inline const QString abilities = QStringLiteral("abilities");
inline const QString items = QStringLiteral("items");
inline const QString chapterAnalyses = QStringLiteral("chapterAnalyses");
inline const QString plotContradictions = QStringLiteral("plotContradictions");
inline const QString aiReports = QStringLiteral("aiReports");
inline const QString chapterFeedback = QStringLiteral("chapterFeedback");
// SettingsTable keeps its records here, through the ordinary Database::get and put.
inline const QString settings = QStringLiteral("settings");
} // namespace Tables

} // namespace tessaly
