/*
 * Puts the home page together and joins its parts to a session that holds the data. Changes in the
 * session arrive as signals and are pushed into the parts, while clicks in the parts either call
 * the session, open a dialog or ask the workspace's events for another view. The number of books
 * decides whether the page shows its books part or the empty state. Banner pictures are read and
 * decoded on worker threads, and the results are handled back on the interface thread. The
 * banner's data URL is remembered to skip repeats and to drop late results.
 */
#include "progress/ui/homeview.h"

#include "app/appevents.h"
#include "app/currentbook.h"
#include "app/downscaledimage.h"
#include "app/i18n.h"
#include "app/toastcenter.h"
#include "app/ui/emptystate.h"
#include "app/ui/theme.h"
#include "app/ui/updatecalendarwidget.h"
#include "app/viewtable.h"
#include "app/workspace.h"
#include "progress/homesession.h"
#include "progress/ui/homecontinuepanel.h"
#include "progress/ui/homedaydialog.h"
#include "progress/ui/homedeadlinescard.h"
#include "progress/ui/homefiguretiles.h"
#include "progress/ui/homehero.h"
#include "progress/ui/homeprofiledialog.h"
#include "progress/ui/homeprojectscard.h"
#include "progress/ui/progresscard.h"
#include "progress/ui/updatedaybanner.h"
#include "share/ui/progresscardsharing.h"

#include <QFileDialog>
#include <QFutureWatcher>
#include <QHBoxLayout>
#include <QScrollArea>
#include <QVBoxLayout>
#include <QtConcurrent/QtConcurrentRun>

namespace tessaly {

HomeView::HomeView(Workspace &workspace, QWidget *parent)
    : FeatureView(parent)
    , m_workspace(workspace)
    , m_session(new HomeSession(workspace.db, workspace.preferences, this))
    , m_scroll(new QScrollArea(this))
{
    setObjectName(QStringLiteral("homeView"));
    m_scroll->setWidgetResizable(true);
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setWidget(buildContent());
    // QScrollArea::setWidget turns on the background fill of the widget it is given, so both fills
    // are switched off only after that call.
    m_scroll->viewport()->setAutoFillBackground(false);
    m_scroll->widget()->setAutoFillBackground(false);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_scroll);

    // This needs the parts made by buildContent, and it comes before setBook so that a signal the
    // session sends from there already reaches the view.
    connectParts();
    m_session->setBook(workspace.currentBook.id());
    watch(m_session->query());
    watch(m_session->calendarQuery());
    // The first texts and figures are put in directly, so the page is in a consistent state before
    // the session has sent any signal.
    retranslate();
    showFigures();
}

HomeView::~HomeView() = default;

QWidget *HomeView::buildContent()
{
    auto *content = new QWidget;
    content->setObjectName(QStringLiteral("homeContent"));
    m_updateDay = new UpdateDayBanner(content);
    m_hero = new HomeHero(content);
    m_noBooks = new EmptyState(content);
    m_noBooks->setObjectName(QStringLiteral("noBooks"));
    m_booksPart = new QWidget(content);
    m_continue = new HomeContinuePanel(m_booksPart);
    m_calendarCard = new ProgressCard(m_booksPart);
    m_calendarCard->setObjectName(QStringLiteral("homeCalendar"));
    m_calendar = new UpdateCalendarWidget(m_calendarCard);
    m_calendar->setToolTipOrder(UpdateCalendar::ToolTipOrder::ScheduledFirst);
    m_calendarCard->body()->addWidget(m_calendar);
    m_projects = new HomeProjectsCard(m_booksPart);
    m_deadlines = new HomeDeadlinesCard(m_booksPart);

    auto *lists = new QHBoxLayout;
    lists->setSpacing(14);
    lists->addWidget(m_projects, 3);
    // Aligned to the top, the deadlines keep their own height instead of being stretched to that
    // of the projects beside them.
    lists->addWidget(m_deadlines, 2, Qt::AlignTop);
    auto *books = new QVBoxLayout(m_booksPart);
    books->setContentsMargins(0, 0, 0, 0);
    books->setSpacing(14);
    books->addWidget(m_continue);
    books->addWidget(m_calendarCard);
    books->addLayout(lists);

    auto *layout = new QVBoxLayout(content);
    layout->setContentsMargins(Theme::pageMargins());
    layout->setSpacing(Theme::pageSpacing());
    layout->addWidget(m_updateDay);
    layout->addWidget(m_hero);
    layout->addWidget(m_noBooks);
    layout->addWidget(m_booksPart);
    // Takes up the spare height, so a short page stays at the top of the scroll area.
    layout->addStretch(1);
    return content;
}

void HomeView::connectParts()
{
    connect(m_session, &HomeSession::figuresChanged, this, &HomeView::showFigures);
    connect(m_session, &HomeSession::profileChanged, this,
            [this] { m_hero->showName(m_session->displayName()); });
    connect(m_session, &HomeSession::bannerChanged, this, &HomeView::showBanner);
    connect(m_session, &HomeSession::calendarChanged, m_calendar, &UpdateCalendarWidget::refresh);
    // The calendar fetches its days through this function, so calendarChanged above carries no
    // data and only makes it refresh.
    m_calendar->setDaySource(
        [this](const std::vector<CalendarCell> &cells) { return m_session->calendarDays(cells); });
    connect(m_calendar, &UpdateCalendarWidget::dayChosen, this, &HomeView::openDay);
    connect(&m_workspace.currentBook, &CurrentBook::changed, m_session, &HomeSession::setBook);
    connect(&I18n::instance(), &I18n::languageChanged, this, &HomeView::retranslate);

    connect(m_updateDay, &UpdateDayBanner::dismissed, this, &HomeView::updateDayDismissed);
    connect(m_hero, &HomeHero::coverBannerClicked, this, &HomeView::askForBanner);
    connect(m_hero, &HomeHero::editProfileClicked, this, &HomeView::editProfile);
    connect(m_hero, &HomeHero::removeBannerClicked, m_session, &HomeSession::removeBanner);
    connect(m_hero, &HomeHero::shareClicked, this, &HomeView::shareProgress);
    // The figures are read at the click, not when connecting, so the target follows the session's
    // present state: the chapters when there is a next one, else the library.
    connect(m_hero, &HomeHero::mainClicked, this,
            [this] { open(m_session->figures().next ? ViewTable::chapters : ViewTable::library); });
    connect(m_hero->figures(), &HomeFigureTiles::openProgressClicked, this,
            [this] { open(ViewTable::progress); });
    connect(m_noBooks, &EmptyState::actionTriggered, this, [this] { open(ViewTable::library); });
    connect(m_continue, &HomeContinuePanel::continueClicked, this, [this] { open(ViewTable::chapters); });
    connect(m_continue, &HomeContinuePanel::storyBoardClicked, this, [this] { open(ViewTable::story); });
    connect(m_projects, &HomeProjectsCard::addProjectClicked, this, [this] { open(ViewTable::library); });
    connect(m_projects, &HomeProjectsCard::bookClicked, this, &HomeView::openBook);
}

void HomeView::enter(const ViewRequest &request)
{
    FeatureView::enter(request);
    // The constructor does not open the session; this happens on each entry to the view, after the
    // base class has handled the request.
    m_session->open();
}

void HomeView::showDuePlatforms(const QStringList &names)
{
    // The names are kept even when there are no books and the banner gets an empty list. With two
    // names given at a book count of 0 nothing is shown; when the count becomes 1, showFigures
    // passes the kept names again and the banner gets both.
    m_due = names;
    m_updateDay->showPlatforms(m_session->figures().bookCount > 0 ? names : QStringList());
}

// Brings every part that depends on the figures up to date in one pass, so the books part and the
// empty state are switched together and exactly one of them is visible.
void HomeView::showFigures()
{
    const HomeFigures &figures = m_session->figures();
    const bool hasBooks = figures.bookCount > 0;
    m_hero->setHasBooks(hasBooks);
    m_noBooks->setVisible(!hasBooks);
    m_booksPart->setVisible(hasBooks);
    showDuePlatforms(m_due);
    m_hero->showBook(figures.currentTitle);
    m_hero->showNextChapter(figures.next.has_value());
    m_hero->figures()->showFigures(figures);
    m_continue->showFigures(figures);
    m_projects->showProjects(figures.bookCount, figures.projects);
    m_deadlines->showDeadlines(figures.deadlines);
}

void HomeView::showBanner()
{
    // The same data URL again needs no new decoding, and the picture stays up without a flicker.
    if (m_session->banner() == m_shownBanner)
        return;
    m_shownBanner = m_session->banner();
    m_hero->setBannerKept(!m_shownBanner.isEmpty());
    // The old picture goes at once, so it is not seen while the new one is decoded. For a removed
    // banner this is already the whole job.
    m_hero->showBanner({});
    if (m_shownBanner.isEmpty())
        return;
    // Decoded off the interface thread; a picture replaced meanwhile is not shown.
    auto *watcher = new QFutureWatcher<QImage>(this);
    // The lambda holds the URL it was started for. If A is replaced by B while A is being decoded,
    // A's result finds B in m_shownBanner and is left out. The watcher is a child of the view, so
    // nothing is delivered once the view is gone.
    connect(watcher, &QFutureWatcher<QImage>::finished, this, [this, watcher, shown = m_shownBanner] {
        watcher->deleteLater();
        if (shown == m_shownBanner)
            m_hero->showBanner(watcher->result());
        Q_EMIT bannerShown();
    });
    // The future is set after connecting, so a decoding that finishes quickly cannot be missed.
    // The task works on its own copy of the string and touches no member of the view.
    watcher->setFuture(
        QtConcurrent::run([shown = m_shownBanner] { return DownscaledImage::decodeDataUrl(shown); }));
}

void HomeView::open(const QString &viewKey)
{
    Q_EMIT m_workspace.events.viewRequested(ViewRequest{viewKey, {}});
}

// The clicked book becomes current, so the project view opens on it rather than on another book.
void HomeView::openBook(const QString &bookId)
{
    // When setId returns false the view stays where it is, as the project view would otherwise
    // open on a different book.
    if (m_workspace.currentBook.setId(bookId))
        open(ViewTable::project);
}

void HomeView::askForBanner()
{
    const QString path =
        QFileDialog::getOpenFileName(this, translate(QStringLiteral("home.chooseBanner")), QString(),
                                     translate(QStringLiteral("inspiration.imageFilter")) +
                                         QStringLiteral(" (*.png *.jpg *.jpeg *.gif *.bmp *.webp)"));
    // A cancelled file dialog gives an empty path, and the banner then stays as it is.
    if (!path.isEmpty())
        chooseBanner(path);
}

// Reads and shrinks the file on a worker thread, then stores the outcome on the interface thread.
// The hero is not touched here: it follows through showBanner when the session reports
// bannerChanged.
void HomeView::chooseBanner(const QString &path)
{
    auto *watcher = new QFutureWatcher<DownscaledImage>(this);
    connect(watcher, &QFutureWatcher<DownscaledImage>::finished, this, [this, watcher] {
        const DownscaledImage image = watcher->result();
        // This runs inside the watcher's own signal, so the watcher may only be deleted later, and
        // the result is copied out first.
        watcher->deleteLater();
        if (!image.ok())
            m_workspace.toasts.warning(image.errorText());
        else if (!m_session->setBanner(image))
            m_workspace.toasts.warning(translate(QStringLiteral("home.bannerTooLarge")));
        // Sent after all three outcomes: an unreadable picture, one the session refused, and one
        // that was kept.
        Q_EMIT bannerChosen();
    });
    watcher->setFuture(QtConcurrent::run([path] {
        return DownscaledImage::read(path, HomeSession::bannerWidth, HomeSession::bannerQuality);
    }));
}

void HomeView::editProfile()
{
    // exec returns only when the dialog closes, so the dialog can live on the stack. The field
    // starts with profileName, while the hero shows displayName, and the hero's text is renewed
    // through profileChanged.
    HomeProfileDialog dialog(
        m_session->profileName(), [this](const QString &name) { m_session->saveProfile(name); }, this);
    dialog.exec();
}

void HomeView::openDay(const QDate &date)
{
    HomeDayDialog dialog(m_session->dayOf(date), this);
    // Only an accepted dialog leads on to the statistics; closing it any other way leaves the
    // author on the home page.
    if (dialog.exec() == QDialog::Accepted)
        open(ViewTable::stats);
}

void HomeView::shareProgress()
{
    shareProgressCard(m_session->figures().card, m_workspace.toasts, this);
}

// Runs at the end of construction and at each change of language, so texts set here need no second
// place.
void HomeView::retranslate()
{
    m_updateDay->retranslate();
    m_hero->retranslate();
    m_hero->showName(m_session->displayName());
    m_noBooks->setTexts(QString(), translate(QStringLiteral("home.noBooks")));
    m_noBooks->setAction(translate(QStringLiteral("home.addBook")));
    m_continue->retranslate();
    m_calendarCard->setTitle(translate(QStringLiteral("home.calendar")));
    m_projects->retranslate();
    m_deadlines->retranslate();
}

} // namespace tessaly
