#pragma once

#include "store/record.h"

#include <QString>
#include <QStringList>

#include <vector>

namespace tessaly {

// The names a character is found by in the text: name, nickname and aliases, each trimmed,
// empty ones left out.
QStringList appearanceNames(const Record &character);

// The text a chapter is searched in: title, summary and stored content, one line break between.
QString appearanceText(const Record &chapter);

// One chapter as the search sees it.
struct ChapterSearchText
{
    QString id;
    QString text; // appearanceText of the chapter
};

// The ids of the chapters (given in chapter order) whose text holds any of the names exactly,
// case and all; none without names.
QStringList detectAppearances(const QStringList &names, const std::vector<ChapterSearchText> &chapters);

// "Chapter {n}" in the interface language; position is 1-based in chapter order.
QString chapterNumberText(int position);
// A chapter's title, or "Chapter {n}" where it has none.
QString chapterDisplayName(const QString &title, int position);

} // namespace tessaly
