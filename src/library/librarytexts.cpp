/*
 * Turns stored library values and counts into text, asking for the interface language on each call
 * so that a switch takes effect with the next one. Empty titles and names get a translated
 * placeholder.
 */
#include "library/librarytexts.h"

#include "app/choicetable.h"
#include "app/i18n.h"
#include "library/bookchoices.h"

#include <QLocale>
#include <QStringList>

#include <algorithm>
#include <cmath>

namespace tessaly {

QString LibraryTexts::valueText(const QString &value)
{
    // Statuses are tried first, so a value found in both tables would read as a status.
    return bookStatuses().indexOf(value) >= 0 ? bookStatuses().textOf(value) : bookCategories().textOf(value);
}

QString LibraryTexts::bookTitle(const QString &title)
{
    return title.isEmpty()
               ? translate(QStringLiteral("library.untitledBook"), {}, QStringLiteral("Untitled book"))
               : title;
}

QString LibraryTexts::seriesName(const QString &name)
{
    return name.isEmpty() ? untitledSeries() : name;
}

QString LibraryTexts::untitledSeries()
{
    return translate(QStringLiteral("library.untitledSeries"), {}, QStringLiteral("Untitled series"));
}

QString LibraryTexts::number(qint64 value)
{
    return QLocale(I18n::instance().language()).toString(value);
}

QString LibraryTexts::chapterCount(qint64 chapters)
{
    return translateCount(QStringLiteral("library.chapterCount"), chapters);
}

QString LibraryTexts::wordCount(qint64 words)
{
    return translateCount(QStringLiteral("library.wordCount"), words);
}

BookProgress LibraryTexts::progress(qint64 words)
{
    // 16,500 words give 25%, and 66,000 or more are capped at 100 and read as done. Just below
    // that, 65,900 words are 99.85%, which rounds to the label "100%" without being done.
    const double percent = std::min(100.0, double(words) / double(kFullBookWords) * 100.0);
    if (percent >= 100.0)
        return {percent, translate(QStringLiteral("library.done"), {}, QStringLiteral("done"))};
    return {percent, QString::number(std::lround(percent)) + QLatin1Char('%')};
}

} // namespace tessaly
