/*
 * Ties the writing-progress cards to one ProgressSession, which holds the figures, goal, timer and
 * focus text. Session signals refresh the cards, and edits made in the cards go back to the
 * session, with failed writes reported as toasts. Entering the view opens the session and leaving
 * closes it. Focus mode swaps most of the cards for a writing area beside the Pomodoro, and
 * setFocusMode is the one place that changes this layout.
 */
#include "progress/ui/progressview.h"

#include "app/i18n.h"
#include "app/storeresultreport.h"
#include "app/toastcenter.h"
#include "app/ui/confirmdestructive.h"
#include "app/workspace.h"
#include "progress/progressrules.h"
#include "progress/progresssession.h"
#include "progress/ui/celebrationoverlay.h"
#include "progress/ui/deadlinescard.h"
#include "progress/ui/heatmapcard.h"
#include "progress/ui/periodchime.h"
#include "progress/ui/pomodorocard.h"
#include "progress/ui/progresscharts.h"
#include "progress/ui/streakcard.h"
#include "progress/ui/todaycard.h"
#include "share/progresssharecard.h"
#include "share/ui/progresscardsharing.h"
#include "store/clock.h"
#include "store/database.h"

#include <QGridLayout>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>

#include <utility>

namespace tessaly {

ProgressView::ProgressView(Workspace &workspace, QWidget *parent)
    : BookPage(workspace,
               {QStringLiteral("progress.title"), QStringLiteral("progress.subtitle"),
                QStringLiteral("progress.noBook"), QStringLiteral("progress.subtitleNoBook")},
               parent)
    , m_workspace(workspace)
    , m_session(new ProgressSession(workspace.db, workspace.preferences, this))
    , m_share(new QPushButton(this))
    , m_scroll(new QScrollArea(this))
{
    setObjectName(QStringLiteral("progressView"));
    m_scroll->setWidgetResizable(true);
    m_scroll->setFrameShape(QFrame::NoFrame);
    // The session must already exist here, because buildContent hands its timer to the Pomodoro
    // card. The connections below in turn need the cards that this call creates.
    m_scroll->setWidget(buildContent());
    m_scroll->viewport()->setAutoFillBackground(false);
    // setWidget switches background filling on for its widget, so this has to come after it for
    // the page behind to show through.
    m_scroll->widget()->setAutoFillBackground(false);

    addHeaderWidget(m_share);
    m_celebration = new CelebrationOverlay(this);

    m_share->setObjectName(QStringLiteral("shareProgressCard"));
    connect(m_share, &QPushButton::clicked, this, &ProgressView::shareProgressCard);
    ProgressSession *session = m_session;
    connect(session, &ProgressSession::figuresChanged, this, &ProgressView::showFigures);
    connect(session, &ProgressSession::goalChanged, this, &ProgressView::showGoal);
    connect(session, &ProgressSession::goalReached, this, &ProgressView::celebrate);
    m_chime = new PeriodChime(this);
    // The session decides whether the sound is due; the view merely plays it.
    connect(session, &ProgressSession::periodEnded, this, [this](bool playSound) {
        if (playSound)
            m_chime->play();
    });
    connect(session, &ProgressSession::focusSessionCompleted, this,
            [this] { m_workspace.toasts.success(translate(QStringLiteral("pomodoro.completed"))); });
    // An edited value goes to editGoal, while the button calls storeGoal without a value, so the
    // goal then comes from the session itself.
    connect(m_today, &TodayCard::goalEdited, this, [this](qint64 goal) {
        reportStoreResult(m_workspace.toasts, m_session->editGoal(goal), QStringLiteral("toast.error"));
    });
    connect(m_today, &TodayCard::changeGoalClicked, this, [this] {
        reportStoreResult(m_workspace.toasts, m_session->storeGoal(), QStringLiteral("toast.error"));
    });
    connect(m_pomodoro, &PomodoroCard::soundToggled, this, [this](bool on) {
        reportStoreResult(m_workspace.toasts, m_session->setSound(on), QStringLiteral("toast.error"));
    });
    connect(m_pomodoro, &PomodoroCard::focusModeToggled, this, &ProgressView::setFocusMode);
    connect(m_deadlines, &DeadlinesCard::deleteRequested, this, &ProgressView::askDeleteDeadline);
    connect(m_focusText, &QPlainTextEdit::textChanged, this, &ProgressView::keepFocusText);
    watch(m_session->query());
    setContent(m_scroll);
}

ProgressView::~ProgressView() = default;

// Builds the cards and their grid. The content has no parent yet; the scroll area takes ownership
// of it in the constructor.
QWidget *ProgressView::buildContent()
{
    auto *content = new QWidget;
    content->setObjectName(QStringLiteral("progressContent"));
    m_today = new TodayCard(content);
    m_pomodoro = new PomodoroCard(m_session->timer(), content);
    m_focusArea = new ProgressCard(content);
    m_focusText = new QPlainTextEdit(m_focusArea);
    m_focusText->setObjectName(QStringLiteral("focusText"));
    m_focusText->setMinimumHeight(320);
    m_focusArea->body()->addWidget(m_focusText, 1);
    m_focusArea->hide();
    m_streak = new StreakCard(content);
    m_heatmap = new HeatmapCard(content);
    m_charts = new ProgressCharts(content);
    m_deadlines = new DeadlinesCard(content);

    auto *grid = new QGridLayout(content);
    m_grid = grid;
    grid->setContentsMargins(0, 0, 8, 8);
    grid->setSpacing(14);
    grid->addWidget(m_today, 0, 0);
    // Overlaps the cells of the today card (row 0) and the streak card (row 1) on purpose:
    // setFocusMode shows either those two or this area, so the Pomodoro beside them keeps its
    // place.
    grid->addWidget(m_focusArea, 0, 0, 2, 1);
    grid->addWidget(m_pomodoro, 0, 1, 2, 1);
    grid->addWidget(m_streak, 1, 0);
    grid->addWidget(m_heatmap, 2, 0, 1, 2);
    grid->addWidget(m_charts, 3, 0, 1, 2);
    grid->addWidget(m_deadlines, 4, 0, 1, 2);
    grid->setColumnStretch(0, 3);
    grid->setColumnStretch(1, 2);
    // Row 5 holds no card and only soaks up spare height.
    grid->setRowStretch(5, 1);
    return content;
}

// The text is shown again after open, so the area matches what the session holds on each visit.
void ProgressView::enter(const ViewRequest &request)
{
    FeatureView::enter(request);
    m_session->open();
    showFocusText();
}

// Leaving is never refused. Focus mode is switched off so that the next visit starts with the
// header and all the cards.
bool ProgressView::leave()
{
    // The timer lives only while the view is shown; a running focus period records nothing.
    m_session->close();
    setFocusMode(false);
    return true;
}

// Reached from the Pomodoro's switch, the Escape key, leave and the loss of the book. It sets each
// part from the flag rather than toggling it, so repeating a call with the same value does no
// harm.
void ProgressView::setFocusMode(bool on)
{
    m_focusMode = on;
    setFillsWindow(on);
    // Brings the switch into line when the change did not come from it; the card blocks its
    // signal, so this does not loop.
    m_pomodoro->showFocusMode(on);
    setHeaderShown(!on);
    for (QWidget *card : {static_cast<QWidget *>(m_today), static_cast<QWidget *>(m_streak),
                          static_cast<QWidget *>(m_heatmap), static_cast<QWidget *>(m_charts),
                          static_cast<QWidget *>(m_deadlines)})
        card->setVisible(!on);
    m_focusArea->setVisible(on);
    // The writing area takes the height; otherwise the space goes below the last card.
    m_grid->setRowStretch(1, on ? 1 : 0);
    m_grid->setRowStretch(5, on ? 0 : 1);
    if (on)
        m_focusText->setFocus();
}

// The session must change books first, because the focus text shown at the end is read from it.
void ProgressView::showBook(const std::optional<QString> &bookId)
{
    m_session->setBook(bookId);
    if (!bookId)
        setFocusMode(false);
    m_share->setVisible(bookId.has_value()); // nothing to share without a book
    showFocusText();
}

void ProgressView::showFocusText()
{
    // Loading text is not an edit. Unblocked, a switch to a book with empty text would run
    // keepFocusText and offer to save the previous book's words as a note.
    const QSignalBlocker quiet(m_focusText);
    m_shownFocusText = m_session->focusText();
    // Setting equal text again would still reset the cursor and the undo history, so it is
    // skipped.
    if (m_focusText->toPlainText() != m_shownFocusText)
        m_focusText->setPlainText(m_shownFocusText);
}

// Every edit is kept; clearing what was written offers to keep it as a note of the book.
void ProgressView::keepFocusText()
{
    const QString text = m_focusText->toPlainText();
    // Takes the text as it stood one edit earlier and stores the new one in the same step. Going
    // from "Draft" to empty leaves "Draft" to be offered; going from blanks to empty offers
    // nothing.
    const QString before = std::exchange(m_shownFocusText, text);
    m_session->editFocusText(text);
    if (!text.isEmpty() || before.trimmed().isEmpty())
        return;
    // The action may run long after this method has returned, so it captures its own copy of the
    // old text.
    m_workspace.toasts.showWithAction(
        translate(QStringLiteral("progress.focusCleared")),
        translate(QStringLiteral("progress.focusSaveAsNote")),
        [this, before] {
            if (reportStoreResult(m_workspace.toasts, m_session->saveAsNote(before),
                                  QStringLiteral("toast.error")))
                m_workspace.toasts.success(translate(QStringLiteral("progress.focusNoteSaved")));
        },
        ToastKind::Info, clearedToastMs);
}

// Full refresh from one set of figures; showGoal is included because today's words are among them.
void ProgressView::showFigures()
{
    const ProgressFigures &figures = m_session->figures();
    showGoal();
    m_today->showStreaks(figures.currentStreak, figures.longestStreak);
    m_streak->showDays(figures.currentStreak, figures.lastDays(ProgressRules::recentDays));
    m_pomodoro->showSessions(figures.sessionsToday);
    m_heatmap->showFigures(figures);
    m_charts->showDays(figures.lastDays(ProgressRules::weekDays),
                       figures.cumulative(ProgressRules::monthDays));
    m_deadlines->showDeadlines(figures.deadlines);
}

// Also the lighter path for a goal change, which leaves the heatmap, charts and deadlines alone.
// The sound switch is synced here too.
void ProgressView::showGoal()
{
    m_today->showToday(m_session->figures().todayWords, m_session->goal(), m_session->percent());
    m_pomodoro->showSound(m_session->sound());
}

// The animation is skipped, not postponed, while the author writes in focus mode.
void ProgressView::celebrate()
{
    if (!m_focusMode)
        m_celebration->play();
}

void ProgressView::askDeleteDeadline(const QString &bookId, const QString &title)
{
    const DestructiveQuestion question{
        translate(QStringLiteral("progress.deleteTitle")),
        translate(QStringLiteral("progress.deleteQuestion"), {{QStringLiteral("title"), title}}),
        translate(QStringLiteral("progress.deleteConfirm"))};
    // A failed delete asks again, as if the dialog had stayed open.
    while (confirmDestructive(this, question)) {
        if (reportStoreResult(m_workspace.toasts, m_session->deleteDeadline(bookId),
                              QStringLiteral("common.deleteFailed"))) {
            m_workspace.toasts.success(translate(QStringLiteral("progress.deleted")));
            return;
        }
    }
}

void ProgressView::shareProgressCard()
{
    // The qualified name is needed, since the member of the same name hides the free function. The
    // start passed on is seven days before now, in UTC.
    tessaly::shareProgressCard(
        ProgressCardFigures::compute(m_workspace.db, bookId(), Clock::nowUtc().addDays(-7)),
        m_workspace.toasts, this);
}

// Cards translate themselves; this sets just the texts that the view owns.
void ProgressView::retranslate()
{
    m_share->setText(translate(QStringLiteral("home.shareProgressCard")));
    m_focusArea->setTitle(translate(QStringLiteral("pomodoro.focusArea")));
    m_focusText->setPlaceholderText(translate(QStringLiteral("progress.focusHint")));
    m_today->retranslate();
    m_streak->retranslate();
    m_pomodoro->retranslate();
    m_heatmap->retranslate();
    m_charts->retranslate();
    m_deadlines->retranslate();
}

void ProgressView::keyPressEvent(QKeyEvent *event)
{
    // Escape is consumed only in focus mode; otherwise it goes on to the base class with the other
    // keys.
    if (event->key() == Qt::Key_Escape && m_focusMode) {
        setFocusMode(false);
        return;
    }
    FeatureView::keyPressEvent(event);
}

void ProgressView::resizeEvent(QResizeEvent *event)
{
    FeatureView::resizeEvent(event);
    // The overlay is in no layout here, so a visible one is widened by hand and keeps its height.
    if (m_celebration->isVisible())
        m_celebration->resize(width(), m_celebration->height());
}

} // namespace tessaly
