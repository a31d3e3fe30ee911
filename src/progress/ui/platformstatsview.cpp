/*
 * Connects the session that holds the platform statistics with the list, form, summary, charts and
 * calendar. User edits arrive as widget signals and become session calls, with the outcome of
 * store writes reported through toasts. Session signals mark parts of the page as due, and one
 * queued showPending redraws those parts from the session's current state. The calendar depends on
 * showEntries, which recomputes the counts per day before refreshing it. Deletions pass through a
 * confirmation in deleteAfterAsking before they reach the session.
 */
#include "progress/ui/platformstatsview.h"

#include "app/i18n.h"
#include "app/storeresultreport.h"
#include "app/toastcenter.h"
#include "app/ui/confirmdestructive.h"
#include "app/ui/updatecalendarwidget.h"
#include "app/workspace.h"
#include "progress/platformstatssession.h"
#include "progress/ui/platformcharts.h"
#include "progress/ui/platformentryform.h"
#include "progress/ui/platformlist.h"
#include "progress/ui/platformsummary.h"
#include "store/livequery.h"

#include <QGridLayout>
#include <QLineEdit>
#include <QLocale>
#include <QScrollArea>

#include <utility>

namespace tessaly {

namespace {

// Converts a value from the form's signals into a record value. An invalid or null variant becomes
// null, as when the target is left without a value; text becomes UTF-8, and anything else is read
// as an integer, so a count of 0 stays 0 and does not turn into null.
Record recordOf(const QVariant &value)
{
    if (!value.isValid() || value.isNull())
        return nullptr;
    if (value.typeId() == QMetaType::QString)
        return toUtf8(value.toString());
    return value.toLongLong();
}

} // namespace

PlatformStatsView::PlatformStatsView(Workspace &workspace, QWidget *parent)
    : BookPage(workspace,
               {QStringLiteral("platformStats.title"), QStringLiteral("platformStats.subtitle"),
                QStringLiteral("platformStats.noBook")},
               parent)
    , m_workspace(workspace)
    , m_session(new PlatformStatsSession(workspace.db, this))
    , m_scroll(new QScrollArea(this))
    , m_dayAnswer([this](const PlatformDay &day, PlatformDayDialog::Offer offer) {
        // exec() runs a nested event loop until the dialog closes; the action is read afterwards,
        // while the dialog still exists.
        PlatformDayDialog dialog(day, offer, this);
        dialog.exec();
        return dialog.action();
    })
{
    setObjectName(QStringLiteral("platformStatsView"));
    m_scroll->setWidgetResizable(true);
    m_scroll->setFrameShape(QFrame::NoFrame);
    // buildContent creates m_list, m_form, m_calendar and the other cards, so it has to run before
    // the connections below use them.
    m_scroll->setWidget(buildContent());
    m_scroll->viewport()->setAutoFillBackground(false);
    m_scroll->widget()->setAutoFillBackground(false);

    PlatformStatsSession *session = m_session;
    connect(session, &PlatformStatsSession::platformsChanged, this, [this] { schedule(Platforms); });
    connect(session, &PlatformStatsSession::selectionChanged, this, [this] { schedule(Platforms | Draft); });
    connect(session, &PlatformStatsSession::entriesChanged, this, [this] { schedule(Entries); });
    // The chapter box is refilled at once, ahead of the queued pass. That pass then renews the
    // titles in the entry list and sets the draft's chapter again, which can only be found once
    // the box contains it.
    connect(session, &PlatformStatsSession::chaptersChanged, this, [this] {
        m_form->showChapters(m_session->chapters());
        schedule(Entries | Draft);
    });
    connect(session, &PlatformStatsSession::draftChanged, this, [this] { schedule(Draft); });
    connect(m_list, &PlatformList::addRequested, this,
            [this] { reportPlatformWrite(m_session->addPlatform()); });
    connect(m_list, &PlatformList::platformChosen, session, &PlatformStatsSession::select);
    // Reads the platforms and m_entriesByDay at the time of the call, so the source is set once
    // and later changes need only a refresh.
    m_calendar->setDaySource([this](const std::vector<CalendarCell> &cells) {
        return UpdateCalendar::days(cells, m_session->platforms(), m_entriesByDay);
    });
    connect(m_calendar, &UpdateCalendarWidget::dayChosen, this, &PlatformStatsView::openDay);
    connectForm();
    for (LiveQuery *query : m_session->queries())
        watch(query);
    setContent(m_scroll);
}

PlatformStatsView::~PlatformStatsView() = default;

QWidget *PlatformStatsView::buildContent()
{
    auto *content = new QWidget;
    content->setObjectName(QStringLiteral("platformStatsContent"));
    m_list = new PlatformList(content);
    m_summary = new PlatformSummary(content);
    m_charts = new PlatformCharts(content);
    m_calendarCard = new ProgressCard(content);
    m_calendar = new UpdateCalendarWidget(m_calendarCard);
    m_calendar->setObjectName(QStringLiteral("platformCalendar"));
    m_calendarCard->body()->addWidget(m_calendar);
    m_form = new PlatformEntryForm(content);

    // The left column holds the list above the form, which spans rows 1 and 2 beside the calendar
    // and the charts. Stretch factors of 2 and 3 share the width, roughly 400 to 600 out of 1000
    // pixels. Row 3 is empty and takes the spare height, so the cards stay at the top.
    auto *grid = new QGridLayout(content);
    grid->setContentsMargins(0, 0, 8, 8);
    grid->setSpacing(14);
    grid->addWidget(m_list, 0, 0);
    grid->addWidget(m_form, 1, 0, 2, 1);
    grid->addWidget(m_summary, 0, 1);
    grid->addWidget(m_calendarCard, 1, 1);
    grid->addWidget(m_charts, 2, 1);
    grid->setColumnStretch(0, 2);
    grid->setColumnStretch(1, 3);
    grid->setRowStretch(3, 1);
    return content;
}

void PlatformStatsView::connectForm()
{
    connect(m_form, &PlatformEntryForm::platformChosen, m_session, &PlatformStatsSession::select);
    connect(m_form, &PlatformEntryForm::platformFieldEdited, this,
            [this](const QString &field, const QVariant &value) {
                reportPlatformWrite(m_session->setPlatformField(toUtf8(field), recordOf(value)));
            });
    connect(m_form, &PlatformEntryForm::draftFieldEdited, this,
            [this](const QString &field, const QVariant &value) {
                m_session->setDraftField(toUtf8(field), recordOf(value));
            });
    connect(m_form, &PlatformEntryForm::addRequested, this, &PlatformStatsView::addEntry);
    connect(m_form, &PlatformEntryForm::deleteEntryRequested, this, [this](const QString &entryId) {
        deleteAfterAsking(translate(QStringLiteral("platformStats.deleteRecord")),
                          [this, entryId] { return m_session->deleteEntry(entryId); });
    });
    connect(m_form, &PlatformEntryForm::deleteAllRequested, this, &PlatformStatsView::askDeleteEntries);
    connect(m_form, &PlatformEntryForm::deletePlatformRequested, this, &PlatformStatsView::askDeletePlatform);
}

void PlatformStatsView::showBook(const std::optional<QString> &bookId)
{
    m_session->setBook(bookId);
    m_calendar->showMonthOf(UpdateCalendar::today());
}

// The cards renew their fixed texts at once. Platform rows and entry rows contain translated words
// too, but they are built from session data, so they are scheduled to be shown again.
void PlatformStatsView::retranslate()
{
    m_list->retranslate();
    m_charts->retranslate();
    m_form->retranslate();
    m_calendarCard->setTitle(translate(QStringLiteral("platformStats.calendar")));
    schedule(Platforms | Entries);
}

// Only the first request since the last pass queues a call; later ones just add their bits.
// Platforms followed by Entries gives one showPending with both bits set.
void PlatformStatsView::schedule(int parts)
{
    // Reads that land in one turn (platforms, entries, chapters at opening) are shown once.
    const bool idle = m_pending == 0;
    m_pending |= parts;
    if (idle)
        QMetaObject::invokeMethod(this, &PlatformStatsView::showPending, Qt::QueuedConnection);
}

void PlatformStatsView::showPending()
{
    // Cleared before any drawing, so that a schedule() call made during this pass finds 0 and
    // queues another one; clearing afterwards would lose that request.
    const int parts = std::exchange(m_pending, 0);
    if (parts & Platforms)
        showPlatforms();
    // A platform change redraws the entries as well, because the summary and bars have one item
    // per platform, and the line chart and entry list follow the selection.
    if (parts & (Platforms | Entries))
        showEntries();
    if (parts & Draft)
        m_form->showDraft(m_session->draft());
}

void PlatformStatsView::showPlatforms()
{
    const auto target = [this](const QString &id) { return m_session->targetViews(id); };
    m_list->showPlatforms(m_session->platforms(), target, m_session->selectedId());
    m_form->showPlatforms(m_session->platforms(), m_session->selectedId());
    m_form->showPlatform(m_session->selected(), m_session->targetViews(m_session->selectedId()));
}

// Derives all the figures from one list of entries. The summary and the bars cover each platform,
// while the line chart and the form's list cover the selected one.
void PlatformStatsView::showEntries()
{
    const std::vector<StatEntry> &entries = m_session->entries();
    m_entriesByDay = PlatformFigures::countsByDay(entries);
    std::vector<PlatformSummary::Line> lines;
    std::vector<ChartPoint> bars;
    for (const ScheduledPlatform &platform : m_session->platforms()) {
        const std::optional<StatEntry> latest = PlatformFigures::latest(entries, platform.id);
        lines.push_back({platform.displayName(), latest});
        // A platform without entries keeps its place in the chart with a bar of 0; its summary
        // line gets the empty optional instead.
        bars.push_back({platform.displayName(), latest ? latest->views : 0});
    }
    m_summary->showFigures(lines, PlatformFigures::growth(entries, UpdateCalendar::today()));
    m_charts->showBars(bars);
    const std::vector<StatEntry> mine = PlatformFigures::ofPlatform(entries, m_session->selectedId(), true);
    std::vector<ChartPoint> points;
    points.reserve(mine.size());
    for (const StatEntry &entry : mine)
        points.push_back({PlatformFigures::chartLabel(entry.date), entry.views});
    m_charts->showLine(points);
    // The chart takes the entries oldest first and the form wants them newest first, so the form
    // gets a reversed copy.
    m_form->showEntries(std::vector<StatEntry>(mine.rbegin(), mine.rend()),
                        [this](const QString &id) { return m_session->chapterTitle(id); });
    m_calendar->refresh();
}

// A bad date has its own warning and returns early, so the general store message is not shown on
// top of it.
void PlatformStatsView::addEntry()
{
    const PlatformStatsSession::Added added = m_session->addEntry();
    if (added.badDate) {
        m_workspace.toasts.warning(translate(QStringLiteral("platformStats.badDate")));
        return;
    }
    reportStoreResult(m_workspace.toasts, added.result, QStringLiteral("platformStats.entryFailed"));
}

void PlatformStatsView::reportPlatformWrite(const StoreResult &result)
{
    reportStoreResult(m_workspace.toasts, result, QStringLiteral("platformStats.platformFailed"));
}

// Lets the user act on one calendar day. Without a selected platform both offers are false, as the
// && stops before the null pointer is used. The pointer is not used after the dialog, whose event
// loop may have let the session change; the day's details are held by value.
void PlatformStatsView::openDay(const QDate &day)
{
    const PlatformDay details = m_session->dayOf(day);
    const ScheduledPlatform *chosen = m_session->selected();
    const PlatformDayDialog::Offer offer{chosen != nullptr,
                                         chosen && chosen->updatesOn(PlatformSchedule::weekdayOf(day))};
    switch (m_dayAnswer(details, offer)) {
    case PlatformDayDialog::Action::None:
        return;
    case PlatformDayDialog::Action::Edit:
        // The direct showDraft call is needed because a draftChanged signal only queues a redraw,
        // which would run after the date field has taken the focus and would skip it.
        m_session->editDay(day);
        // Shown before the field takes the focus: a focused field keeps what it holds.
        m_form->showDraft(m_session->draft());
        m_form->dateField()->setFocus();
        return;
    case PlatformDayDialog::Action::DeleteDay:
        deleteAfterAsking(translate(QStringLiteral("platformStats.deleteRecord")),
                          [this, key = details.dayKey] { return m_session->deleteSelectedEntriesOn(key); });
        return;
    case PlatformDayDialog::Action::ToggleScheduled:
        reportPlatformWrite(m_session->toggleScheduledDay(day));
        return;
    }
}

// Runs remove only after the user confirms; declining leaves the data alone and shows no toast.
// The caller supplies the translated question, and the store result decides between the success
// and the warning toast.
void PlatformStatsView::deleteAfterAsking(const QString &question, const std::function<StoreResult()> &remove)
{
    const DestructiveQuestion asked{translate(QStringLiteral("platformStats.confirmTitle")), question,
                                    translate(QStringLiteral("platformStats.confirm"))};
    if (!confirmDestructive(this, asked))
        return;
    if (remove().ok())
        m_workspace.toasts.success(translate(QStringLiteral("platformStats.deleted")));
    else
        m_workspace.toasts.warning(translate(QStringLiteral("platformStats.deleteFailed")));
}

// Does nothing without a selected platform. The question names the platform and the number of its
// own entries, not of all entries in the book.
void PlatformStatsView::askDeleteEntries()
{
    const ScheduledPlatform *chosen = m_session->selected();
    if (!chosen)
        return;
    const qint64 count = qint64(PlatformFigures::ofPlatform(m_session->entries(), chosen->id, true).size());
    deleteAfterAsking(translate(QStringLiteral("platformStats.deleteAllRecords"),
                                {{QStringLiteral("count"), QLocale().toString(count)},
                                 {QStringLiteral("platform"), chosen->displayName()}}),
                      [this] { return m_session->deleteSelectedEntries(); });
}

void PlatformStatsView::askDeletePlatform()
{
    const ScheduledPlatform *chosen = m_session->selected();
    if (!chosen)
        return;
    deleteAfterAsking(translate(QStringLiteral("platformStats.deletePlatformQuestion"),
                                {{QStringLiteral("platform"), chosen->displayName()}}),
                      [this] { return m_session->deleteSelectedPlatform(); });
}

} // namespace tessaly
