#pragma once

#include <QDateTime>
#include <QLocale>
#include <QString>

namespace tessaly {

// The date, relative-time and deadline texts that the views share. Every function takes the
// language to speak; "now" and the local calendar come from Clock.

// "—" for no value; a value that is no date unchanged; Chinese languages "2026年03月05日",
// others the language's own order with an abbreviated month name ("Mar 05, 2026" in English).
// A full ISO time shows its local calendar date, a day key (YYYY-MM-DD) its own date.
QString formatDate(const QString &value, const QString &language);

// The distance from now in minutes below an hour, in hours below two days, else in days,
// with the language's own phrases ("now", "yesterday", "3 hours ago"). "—" for no value.
QString formatRelative(const QString &value, const QString &language);

// Days from now to a deadline day (midnight UTC of that day), rounded up: "Due today",
// "3 days left", "1 day overdue"; Chinese languages get the Traditional forms. "—" for no value.
QString formatDeadline(const QString &dayKey, const QString &language);

// A moment of the local calendar in the interface language's own short or long form. Qt cannot
// write the day period some locales ask for ("B" in Taiwan's "Bh:mm"): it is written as the
// morning/afternoon mark Qt has ("下午1:06"), never as a stray letter.
QString formatDateTime(const QDateTime &local, QLocale::FormatType form = QLocale::ShortFormat);

} // namespace tessaly
