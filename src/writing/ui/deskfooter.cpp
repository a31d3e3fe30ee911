/*
 * Shows a day's writing figures handed in by the caller, lets the goal be edited in place, and
 * turns through the quotations on a timer. setFigures() stores the raw numbers and retranslate()
 * makes all the texts from them, so new figures and a new language take the same path. The goal is
 * a button and a field in one row, of which one is visible at a time; m_editing tells which. An
 * accepted entry leaves as goalEntered() with the text as typed, and the button keeps the old goal
 * until setFigures() brings another.
 */
#include "writing/ui/deskfooter.h"
#include "app/ui/theme.h"

#include "app/i18n.h"
#include "app/ui/flowlayout.h"
#include "writing/dayfigures.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QProgressBar>
#include <QPushButton>
#include <QRandomGenerator>
#include <QTimer>

namespace tessaly {

DeskFooter::DeskFooter(QWidget *parent)
    : QWidget(parent)
    , m_today(new QLabel(this))
    , m_goalButton(new QPushButton(this))
    , m_goalField(new QLineEdit(this))
    , m_progress(new QProgressBar(this))
    , m_streak(new QLabel(this))
    , m_week(new QLabel(this))
    , m_quote(new QLabel(this))
    , m_quoteIndex(int(QRandomGenerator::global()->bounded(quoteCount)))
{
    m_goalButton->setFlat(true);
    m_goalButton->setCursor(Qt::PointingHandCursor);
    m_goalButton->setStyleSheet(
        QStringLiteral("QPushButton { border: none; border-bottom: 1px dotted palette(mid); padding: 0 1px; "
                       "font-weight: 600; }"));
    m_goalField->setFixedWidth(80);
    // The filter is how Escape is seen before the field handles it; see eventFilter().
    m_goalField->installEventFilter(this);
    m_goalField->hide();
    m_progress->setTextVisible(false);
    m_progress->setFixedSize(120, 6);
    // Without a colour emoji face the flame of the streak shows as a box.
    m_streak->setFont(Theme::withEmoji(m_streak->font()));
    // Plain text, so that characters such as < in a quotation are shown and not read as markup.
    m_quote->setTextFormat(Qt::PlainText);
    m_quote->setWordWrap(true);
    QFont small = m_quote->font();
    Theme::scale(small, 0.9);
    small.setItalic(true);
    m_quote->setFont(small);
    QPalette muted = m_quote->palette();
    muted.setColor(QPalette::WindowText, muted.color(QPalette::PlaceholderText));
    m_quote->setPalette(muted);

    // "Today n / goal" stays together; the figures wrap onto a second line in a narrow column.
    auto *goal = new QWidget(this);
    // The hidden one of button and field takes no room in this row, so the swap happens in place.
    auto *goalRow = new QHBoxLayout(goal);
    goalRow->setContentsMargins(0, 0, 0, 0);
    goalRow->setSpacing(6);
    goalRow->addWidget(m_today);
    goalRow->addWidget(m_goalButton);
    goalRow->addWidget(m_goalField);
    auto *figures = new FlowLayout(nullptr, 16, 4);
    figures->addWidget(goal);
    figures->addWidget(m_progress);
    figures->addWidget(m_streak);
    figures->addWidget(m_week);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(16, 6, 16, 8);
    layout->setSpacing(4);
    layout->addLayout(figures);
    layout->addWidget(m_quote);

    connect(m_goalButton, &QPushButton::clicked, this, &DeskFooter::startGoalEdit);
    // Enter fires both returnPressed and editingFinished; finishGoalEdit() ignores the second
    // call, so one entry gives one signal.
    connect(m_goalField, &QLineEdit::returnPressed, this, [this] { finishGoalEdit(true); });
    connect(m_goalField, &QLineEdit::editingFinished, this, [this] { finishGoalEdit(true); });
    auto *quoteTimer = new QTimer(this);
    quoteTimer->setInterval(quoteIntervalMs);
    connect(quoteTimer, &QTimer::timeout, this, [this] {
        // Wraps after the last quotation: with 7 of them, index 6 is followed by 0.
        m_quoteIndex = (m_quoteIndex + 1) % quoteCount;
        showQuote();
    });
    quoteTimer->start();
    retranslate();
}

// Safe to call during a goal edit as far as the typed text goes: neither this nor retranslate()
// touches the field.
void DeskFooter::setFigures(const DayFigures &figures, qint64 goal, int progressPercent)
{
    m_todayWords = figures.todayWords;
    m_goal = goal;
    m_streakDays = figures.streak;
    m_streakAtLimit = figures.streakAtLimit();
    m_weekWords = figures.weekWords;
    m_progress->setValue(progressPercent);
    m_progress->setProperty("reached", progressPercent >= 100);
    retranslate();
}

void DeskFooter::retranslate()
{
    const QLocale locale;
    // "Today {{words}} / {{goal}}": the goal part is the button, so the text is split there.
    const QString full = translate(QStringLiteral("writingDesk.dailyWords"),
                                   {{QStringLiteral("words"), locale.toString(m_todayWords)},
                                    {QStringLiteral("goal"), QStringLiteral("\x1F")}});
    // Keeps what stands before the marker: "Today 350 / \x1F" gives "Today 350 /". Words a
    // translation puts after the goal are not shown, so the goal has to come last in it.
    m_today->setText(full.section(QLatin1Char('\x1F'), 0, 0).trimmed());
    m_goalButton->setText(locale.toString(m_goal));
    m_goalButton->setToolTip(translate(QStringLiteral("writingDesk.editGoal")));
    // A streak as long as the desk looks back may go on further: "60+", never a number that
    // seems to contradict the longer count of the progress view.
    const QString streak =
        m_streakAtLimit
            ? translate(QStringLiteral("writingDesk.streakAtLeast"),
                        {{QStringLiteral("count"), WritingFigures::deskLookBackDays}})
            : translate(QStringLiteral("writingDesk.streak"), {{QStringLiteral("count"), m_streakDays}});
    m_streak->setText(streak + QStringLiteral(" 🔥"));
    m_week->setText(translate(QStringLiteral("writingDesk.weekWords"),
                              {{QStringLiteral("count"), locale.toString(m_weekWords)}}));
    showQuote();
}

// The index picks a pair of translation keys, such as quotes.3.text and quotes.3.author, so each
// index below quoteCount needs both.
void DeskFooter::showQuote()
{
    const QString prefix = QStringLiteral("quotes.%1.").arg(m_quoteIndex);
    m_quote->setText(translate(QStringLiteral("writingDesk.quoteLine"),
                               {{QStringLiteral("text"), translate(prefix + QStringLiteral("text"))},
                                {QStringLiteral("author"), translate(prefix + QStringLiteral("author"))}}));
    m_quote->setToolTip(m_quote->text());
}

void DeskFooter::startGoalEdit()
{
    m_editing = true;
    // Plain digits without the group separators the button has, so 1500 is edited as "1500" even
    // where the button says "1,500".
    m_goalField->setText(QString::number(m_goal));
    m_goalButton->hide();
    m_goalField->show();
    m_goalField->setFocus();
    m_goalField->selectAll();
}

void DeskFooter::finishGoalEdit(bool keep)
{
    if (!m_editing)
        return;
    // Cleared before the field is hidden: hiding it takes the focus away, which can fire
    // editingFinished and come back here with keep set. With the flag still up, Escape would then
    // hand over the text it was meant to discard.
    m_editing = false;
    m_goalField->hide();
    m_goalButton->show();
    if (keep)
        Q_EMIT goalEntered(m_goalField->text());
}

bool DeskFooter::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_goalField && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent *>(event)->key() == Qt::Key_Escape) {
        // Escape puts the button back without a signal, and the key is consumed so that it goes no
        // further.
        finishGoalEdit(false);
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace tessaly
