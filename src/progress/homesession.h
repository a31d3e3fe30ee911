#pragma once

#include "app/updatecalendar.h"
#include "progress/homefigures.h"
#include "progress/platformstatssession.h"

#include <QDateTime>
#include <QObject>
#include <QString>

#include <optional>

namespace tessaly {

class Database;
class LiveQuery;
class Preferences;
struct DownscaledImage;

// What home works with: its figures, read again whenever books, chapters, projects or writing
// logs change, and the author's display name and banner picture in the local preference store.
class HomeSession final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(HomeSession)

public:
    // Banner pictures are scaled to this width and quality.
    static constexpr int bannerWidth = 1600;
    static constexpr double bannerQuality = 0.82;

    HomeSession(Database &db, Preferences &preferences, QObject *parent = nullptr);

    // For the view to watch, so they sleep while the view is hidden.
    LiveQuery *query() const { return m_query; }
    LiveQuery *calendarQuery() const { return m_calendarQuery; }

    void setBook(const std::optional<QString> &bookId);
    // As on opening the view: the week starts seven days before now, and the name and the banner
    // are read from the preference store.
    void open();

    const HomeFigures &figures() const { return m_figures; }
    QDateTime weekStart() const { return m_weekStart; }

    // The stored name, trimmed; empty when there is none or it cannot be read.
    QString profileName() const { return m_name; }
    // The profile name, or "Writer" in the interface language.
    QString displayName() const { return displayNameOf(m_name); }
    void saveProfile(const QString &name);
    static QString displayNameOf(const QString &name);

    // The update calendar over every book.
    QHash<QString, CalendarDay> calendarDays(const std::vector<CalendarCell> &cells) const;
    PlatformDay dayOf(const QDate &date) const;

    // A data URL, empty without a banner.
    QString banner() const { return m_banner; }
    // Keeps the picture only when the store took it; false leaves the banner as it was.
    bool setBanner(const DownscaledImage &image);
    void removeBanner();

Q_SIGNALS:
    void figuresChanged();
    // The platforms or their statistics entries changed.
    void calendarChanged();
    void profileChanged();
    void bannerChanged();

private:
    void read();
    void readCalendar();

    Database &m_db;
    Preferences &m_preferences;
    LiveQuery *m_query = nullptr;
    LiveQuery *m_calendarQuery = nullptr;
    std::vector<ScheduledPlatform> m_platforms;
    std::optional<QString> m_book;
    QDateTime m_weekStart;
    HomeFigures m_figures;
    QString m_name;
    QString m_banner;
    bool m_opened = false;
};

} // namespace tessaly
