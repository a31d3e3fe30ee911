/*
 * Holds in memory what home shows: the figures, the platforms behind the update calendar, the
 * display name and the banner. One live query covers the tables behind the figures and another
 * those behind the calendar; each runs its reader, which replaces the stored data and then
 * signals. Both readers do nothing until open() has been called. Name and banner are read from the
 * preferences in open() and written back by their own setters.
 */
#include "progress/homesession.h"

#include "app/downscaledimage.h"
#include "app/i18n.h"
#include "progress/homecalendar.h"
#include "store/clock.h"
#include "store/database.h"
#include "store/livequery.h"
#include "store/preferences.h"
#include "store/tablenames.h"

namespace tessaly {

namespace {

constexpr int weekDays = 7;

} // namespace

HomeSession::HomeSession(Database &db, Preferences &preferences, QObject *parent)
    : QObject(parent)
    , m_db(db)
    , m_preferences(preferences)
    , m_weekStart(Clock::nowUtc().addDays(-weekDays))
{
    m_query = new LiveQuery(
        db, {Tables::books, Tables::chapters, Tables::projects, Tables::writingLogs}, [this] { read(); },
        this);
    m_calendarQuery = new LiveQuery(
        db, {Tables::platforms, Tables::platformStats}, [this] { readCalendar(); }, this);
}

void HomeSession::setBook(const std::optional<QString> &bookId)
{
    // Choosing the same book again, or none twice, costs no read.
    if (bookId == m_book)
        return;
    m_book = bookId;
    m_query->refresh();
}

void HomeSession::open()
{
    // Set before the refreshes, because read() and readCalendar() return at once while it is
    // false.
    m_opened = true;
    // Later reads keep this start; only another open() moves the week on.
    m_weekStart = Clock::nowUtc().addDays(-weekDays);
    m_name = textField(m_preferences.read(PreferenceKeys::homeProfile), "name").trimmed();
    m_banner = m_preferences.read(PreferenceKeys::homeBanner).value_or(QString());
    m_query->refresh();
    m_calendarQuery->refresh();
    Q_EMIT profileChanged();
    Q_EMIT bannerChanged();
}

QString HomeSession::displayNameOf(const QString &name)
{
    const QString trimmed = name.trimmed();
    return trimmed.isEmpty() ? translate(QStringLiteral("home.defaultName")) : trimmed;
}

void HomeSession::saveProfile(const QString &name)
{
    m_name = name.trimmed();
    m_preferences.write(PreferenceKeys::homeProfile, Record{{"name", toUtf8(m_name)}});
    Q_EMIT profileChanged();
}

QHash<QString, CalendarDay> HomeSession::calendarDays(const std::vector<CalendarCell> &cells) const
{
    return HomeCalendar::days(m_db, m_platforms, cells);
}

PlatformDay HomeSession::dayOf(const QDate &date) const
{
    return HomeCalendar::dayOf(m_db, m_platforms, date);
}

bool HomeSession::setBanner(const DownscaledImage &image)
{
    // A failed image is never written, and the member changes only after the write succeeded.
    if (!image.ok() || !m_preferences.write(PreferenceKeys::homeBanner, image.dataUrl))
        return false;
    m_banner = image.dataUrl;
    Q_EMIT bannerChanged();
    return true;
}

void HomeSession::removeBanner()
{
    m_preferences.remove(PreferenceKeys::homeBanner);
    m_banner.clear();
    Q_EMIT bannerChanged();
}

void HomeSession::readCalendar()
{
    if (!m_opened)
        return;
    // calendarDays() and dayOf() work from this list, so they know no platform before the first
    // read.
    m_platforms = HomeCalendar::platforms(m_db);
    Q_EMIT calendarChanged();
}

void HomeSession::read()
{
    if (!m_opened)
        return; // the view reads when it opens, not before
    m_figures = HomeFigures::read(m_db, m_book, m_weekStart);
    Q_EMIT figuresChanged();
}

} // namespace tessaly
