/*
 * Turns stored date strings into calendar dates, distances from now and deadline texts. A bare day
 * key keeps its own date, or stands for midnight UTC where a moment is needed; a full time is
 * moved to the local zone before its date is read. Empty input gives a dash and unparsable input
 * comes back unchanged. Dates rebuild the locale's long pattern, whereas relative and deadline
 * phrases come from the Chinese or English text tables. formatDateTime stands apart: it takes a
 * ready QDateTime and uses the default locale.
 */
#include "app/dateformat.h"

#include "app/i18n.h"
#include "app/languagerules.h"
#include "store/clock.h"

#include <QDateTime>
#include <QLocale>
#include <QRegularExpression>

#include <algorithm>
#include <cmath>
#include <optional>

namespace tessaly {

namespace {

const QString kNoValue = QStringLiteral("—");

// Checks the shape only: 2026-02-31 passes here, so callers still test the parsed QDate for
// validity.
bool isDayKey(const QString &value)
{
    static const QRegularExpression dayKey(QStringLiteral("^\\d{4}-\\d{2}-\\d{2}$"));
    return dayKey.match(value).hasMatch();
}

// A full ISO time as a moment; a time without an offset counts as local time.
std::optional<QDateTime> parseMoment(const QString &value)
{
    QDateTime moment = QDateTime::fromString(value, Qt::ISODateWithMs);
    if (!moment.isValid())
        return std::nullopt;
    // Keeps the clock reading and swaps the zone: 14:00 without an offset becomes 14:00 in Clock's
    // zone, which need not be the system's.
    if (moment.timeSpec() == Qt::LocalTime)
        moment = QDateTime(moment.date(), moment.time(), Clock::localZone());
    return moment;
}

// A day key stands for midnight UTC of its day, any other value for the moment it names.
std::optional<QDateTime> parseInstant(const QString &value)
{
    if (isDayKey(value)) {
        const QDate day = QDate::fromString(value, Qt::ISODate);
        if (!day.isValid())
            return std::nullopt;
        return QDateTime(day, QTime(0, 0), QTimeZone::utc());
    }
    return parseMoment(value);
}

// A day key must skip the zone conversion: taken as midnight UTC, 2026-03-05 would show as 4 March
// in zones behind UTC.
std::optional<QDate> calendarDateOf(const QString &value)
{
    if (isDayKey(value)) {
        const QDate day = QDate::fromString(value, Qt::ISODate);
        return day.isValid() ? std::optional<QDate>(day) : std::nullopt;
    }
    if (const std::optional<QDateTime> moment = parseMoment(value))
        return moment->toTimeZone(Clock::localZone()).date();
    return std::nullopt;
}

QString quoted(const QString &literal)
{
    return QLatin1Char('\'') + QString(literal).replace(QLatin1Char('\''), QLatin1String("''")) +
           QLatin1Char('\'');
}

struct FormatPiece
{
    QString text;
    QChar field; // null for literal text
};

// Cuts a Qt format into runs of one repeated letter and merged literal text: "d 'de' MMMM" gives
// d, the literal " de " and MMMM. Merging matters to shortMonthPattern, which removes a separator
// as one piece.
QList<FormatPiece> splitFormat(const QString &format)
{
    QList<FormatPiece> pieces;
    auto appendLiteral = [&pieces](const QString &text) {
        if (!pieces.isEmpty() && pieces.last().field.isNull())
            pieces.last().text += text;
        else
            pieces.append({text, QChar()});
    };
    for (qsizetype i = 0; i < format.size();) {
        const QChar c = format.at(i);
        if (c == QLatin1Char('\'')) {
            // An unclosed quote takes the rest of the format; i then ends one past the size, which
            // stops the loop.
            const qsizetype end = format.indexOf(QLatin1Char('\''), i + 1);
            const qsizetype stop = end < 0 ? format.size() : end;
            appendLiteral(end == i + 1 ? QStringLiteral("'") : format.mid(i + 1, stop - i - 1));
            i = stop + 1;
        } else if (c.isLetter()) {
            qsizetype run = i;
            while (run < format.size() && format.at(run) == c)
                ++run;
            pieces.append({format.mid(i, run - i), c});
            i = run;
        } else {
            appendLiteral(c);
            ++i;
        }
    }
    return pieces;
}

// The locale's long date order without the weekday, with a two-digit day, an abbreviated month
// name and the full year: "MMM dd, yyyy" in American English, "dd. MMM yyyy" in German.
QString shortMonthPattern(const QLocale &locale)
{
    QList<FormatPiece> pieces = splitFormat(locale.dateFormat(QLocale::LongFormat));
    // Only spaces and punctuation count as a separator, so a word beside the weekday stays. The
    // lambda holds pieces by reference and therefore sees the list after the weekday is gone.
    const auto isSeparator = [&pieces](qsizetype i) {
        if (i < 0 || i >= pieces.size() || !pieces.at(i).field.isNull())
            return false;
        const QString &text = pieces.at(i).text;
        return std::all_of(text.cbegin(), text.cend(), [](QChar c) { return c.isSpace() || c.isPunct(); });
    };
    const auto weekday = std::find_if(pieces.cbegin(), pieces.cend(), [](const FormatPiece &piece) {
        return piece.field == QLatin1Char('d') && piece.text.size() >= 3;
    });
    // In "dddd, MMMM d, yyyy" the weekday leaves index 0; the comma and space after it move there
    // and go too, which ends in "MMM dd, yyyy". A weekday further on takes the separator before it
    // instead.
    if (weekday != pieces.cend()) {
        const qsizetype at = weekday - pieces.cbegin();
        pieces.removeAt(at);
        if (at == 0 && isSeparator(0))
            pieces.removeAt(0);
        else if (at > 0 && isSeparator(at - 1))
            pieces.removeAt(at - 1);
    }
    QString pattern;
    for (const FormatPiece &piece : std::as_const(pieces)) {
        // splitFormat stripped the quotes, so literals need them back; unquoted, the d of "de"
        // would print the day.
        if (piece.field.isNull())
            pattern += quoted(piece.text);
        else if (piece.field == QLatin1Char('d'))
            pattern += QStringLiteral("dd");
        else if (piece.field == QLatin1Char('M') || piece.field == QLatin1Char('L'))
            pattern += QStringLiteral("MMM");
        else if (piece.field == QLatin1Char('y'))
            pattern += QStringLiteral("yyyy");
        else
            pattern += quoted(piece.text);
    }
    return pattern.trimmed();
}

// The language whose text table holds the relative and deadline wording.
QString wordingLanguage(const QString &language)
{
    return isChineseLanguage(language) ? languageOf(textVariantOf(language)) : QStringLiteral("en");
}

QString phrase(const QString &language, const QString &key, qint64 n)
{
    return I18n::instance().translateIn(language, QStringLiteral("time.") + key, {{QStringLiteral("n"), n}});
}

// "minutesAgo", "inMinute", … for a signed amount of a unit.
QString relativePhrase(const QString &language, qint64 amount, const QString &unit)
{
    const QString plural = qAbs(amount) == 1 ? QString() : QStringLiteral("s");
    // The sign picks the key and the phrase gets the absolute value: -3 hours gives hoursAgo with
    // n = 3, and 1 minute gives inMinute.
    const QString key = amount < 0 ? unit + plural + QStringLiteral("Ago")
                                   : QStringLiteral("in") + unit.first(1).toUpper() + unit.sliced(1) + plural;
    return phrase(language, QStringLiteral("relative.") + key, qAbs(amount));
}

} // namespace

QString formatDate(const QString &value, const QString &language)
{
    if (value.isEmpty())
        return kNoValue;
    const std::optional<QDate> date = calendarDateOf(value);
    if (!date)
        return value;
    if (isChineseLanguage(language))
        return QStringLiteral("%1年%2月%3日")
            .arg(date->year())
            .arg(date->month(), 2, 10, QLatin1Char('0'))
            .arg(date->day(), 2, 10, QLatin1Char('0'));
    const QLocale locale(language);
    return locale.toString(*date, shortMonthPattern(locale));
}

QString formatRelative(const QString &value, const QString &language)
{
    if (value.isEmpty())
        return kNoValue;
    const std::optional<QDateTime> moment = parseInstant(value);
    if (!moment)
        return value;
    const QString wording = wordingLanguage(language);
    // Negative means past. A moment 20 seconds ago gives -0.33, which rounds to negative zero;
    // that still equals 0 and reads as now.
    const double minutes = std::round(Clock::nowUtc().msecsTo(*moment) / 60000.0);
    if (std::abs(minutes) < 60) {
        if (minutes == 0)
            return phrase(wording, QStringLiteral("relative.now"), 0);
        return relativePhrase(wording, qint64(minutes), QStringLiteral("minute"));
    }
    // Builds on the rounded minutes, with halves going away from zero: 89 minutes make 1 hour, 90
    // make 2.
    const double hours = std::round(minutes / 60);
    if (std::abs(hours) < 48)
        return relativePhrase(wording, qint64(hours), QStringLiteral("hour"));
    const auto days = qint64(std::round(hours / 24));
    switch (days) {
    case -2:
        return phrase(wording, QStringLiteral("relative.twoDaysAgo"), 2);
    case -1:
        return phrase(wording, QStringLiteral("relative.yesterday"), 1);
    case 1:
        return phrase(wording, QStringLiteral("relative.tomorrow"), 1);
    case 2:
        return phrase(wording, QStringLiteral("relative.inTwoDays"), 2);
    default:
        return relativePhrase(wording, days, QStringLiteral("day"));
    }
}

QString formatDeadline(const QString &dayKey, const QString &language)
{
    if (dayKey.isEmpty())
        return kNoValue;
    const std::optional<QDateTime> deadline = parseInstant(dayKey);
    if (!deadline)
        return dayKey;
    // Both Chinese languages show the Traditional forms.
    const QString wording = isChineseLanguage(language) ? QStringLiteral("zh-TW") : QStringLiteral("en");
    const double exact = Clock::nowUtc().msecsTo(*deadline) / 86400000.0;
    // Rounding up keeps the whole UTC day of the deadline at 0: noon on that day is -0.5, which
    // becomes 0, and the next midnight is -1, one day overdue. At noon two days before, 1.5
    // becomes 2 days left.
    const auto days = qint64(std::ceil(exact));
    if (days == 0)
        return phrase(wording, QStringLiteral("deadline.today"), 0);
    if (days > 0)
        return phrase(wording,
                      days == 1 ? QStringLiteral("deadline.dayLeft") : QStringLiteral("deadline.daysLeft"),
                      days);
    return phrase(wording,
                  days == -1 ? QStringLiteral("deadline.dayOverdue") : QStringLiteral("deadline.daysOverdue"),
                  -days);
}

QString formatDateTime(const QDateTime &local, QLocale::FormatType form)
{
    const QLocale locale;
    QString format = locale.dateTimeFormat(form);
    // Outside quoted text only; "B" is no pattern letter of Qt's.
    bool quoted = false;
    // The mark also puts Qt's h on the 12-hour clock: "Bh:mm" becomes "APh:mm", so 13:06 shows
    // 1:06. A doubled apostrophe flips the flag twice and leaves it unchanged.
    for (qsizetype at = 0; at < format.size(); ++at) {
        if (format.at(at) == QLatin1Char('\''))
            quoted = !quoted;
        else if (!quoted && format.at(at) == QLatin1Char('B'))
            format.replace(at, 1, QStringLiteral("AP"));
    }
    return locale.toString(local, format);
}

} // namespace tessaly
