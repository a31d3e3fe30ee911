#pragma once

#include <QString>

namespace tessaly {

// Words at which a book's progress bar is full.
inline constexpr qint64 kFullBookWords = 66000;

struct BookProgress
{
    double percent = 0; // 0 … 100
    QString label;      // "done" when full, else the rounded percentage and "%"
};

// The library's texts in the current interface language.
class LibraryTexts final
{
public:
    // Status and category values through their tables; unknown values as stored.
    static QString valueText(const QString &value);
    static QString bookTitle(const QString &title);
    static QString seriesName(const QString &name);
    static QString untitledSeries();
    // A count formatted for the interface language ("70,000").
    static QString number(qint64 value);
    // "1 chapter", "3,000 chapters"; "1,200 words".
    static QString chapterCount(qint64 chapters);
    static QString wordCount(qint64 words);
    static BookProgress progress(qint64 words);
};

} // namespace tessaly
