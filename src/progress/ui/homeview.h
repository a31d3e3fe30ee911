#pragma once

#include "app/ui/featureview.h"

#include <QStringList>

class QScrollArea;
class QVBoxLayout;

namespace tessaly {

class EmptyState;
class HomeContinuePanel;
class HomeDeadlinesCard;
class HomeHero;
class HomeProjectsCard;
class HomeSession;
class ProgressCard;
class UpdateCalendarWidget;
class UpdateDayBanner;
struct Workspace;

// The home dashboard, the frame's first view: the update-day banner, the greeting over the
// banner picture with today's figures, the chapter to go on with, the author's books and their
// deadlines; without books only the greeting and the way to the library.
class HomeView final : public FeatureView
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(HomeView)

public:
    explicit HomeView(Workspace &workspace, QWidget *parent = nullptr);
    ~HomeView() override;

    void enter(const ViewRequest &request) override;

    HomeSession &session() const { return *m_session; }
    // The platforms due today for the update-day banner; empty hides it.
    void showDuePlatforms(const QStringList &names);
    // Passes the picture file through the downscaling routine and keeps it as the banner.
    void chooseBanner(const QString &path);
    void editProfile();
    void shareProgress();
    // The day dialog of the update calendar; its buttons open the platform statistics.
    void openDay(const QDate &date);

Q_SIGNALS:
    void updateDayDismissed();
    // A banner picture was read and kept, or refused.
    void bannerChosen();
    // The banner picture was decoded and is shown behind the greeting.
    void bannerShown();

private:
    QWidget *buildContent();
    void connectParts();
    void showFigures();
    void showBanner();
    void open(const QString &viewKey);
    void openBook(const QString &bookId);
    void askForBanner();
    void retranslate();

    Workspace &m_workspace;
    HomeSession *m_session = nullptr;
    QScrollArea *m_scroll = nullptr;
    UpdateDayBanner *m_updateDay = nullptr;
    HomeHero *m_hero = nullptr;
    EmptyState *m_noBooks = nullptr;
    HomeContinuePanel *m_continue = nullptr;
    ProgressCard *m_calendarCard = nullptr;
    UpdateCalendarWidget *m_calendar = nullptr;
    HomeProjectsCard *m_projects = nullptr;
    HomeDeadlinesCard *m_deadlines = nullptr;
    QWidget *m_booksPart = nullptr;
    QString m_shownBanner; // the data URL the hero shows
    QStringList m_due;
};

} // namespace tessaly
