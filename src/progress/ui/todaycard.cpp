/*
 * Shows today's words against the goal, an editable goal field and the streak figures. showToday()
 * and showStreaks() store what they are given and end in retranslate(), which rebuilds the
 * translated texts from the stored values, so a language change needs no new figures. Edits travel
 * the other way: the card only emits goalEdited() and leaves its own goal figure alone until
 * showToday() is called.
 */
#include "progress/ui/todaycard.h"

#include "app/i18n.h"
#include "app/ui/theme.h"
#include "progress/progressrules.h"
#include "progress/ui/streakbadge.h"

#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QProgressBar>
#include <QPushButton>

namespace tessaly {

namespace {

// The streak has to exceed this: 3 days leave the badge at rest, 4 make it pulse.
constexpr int pulseAbove = 3;

QString counted(const QString &key, qint64 n)
{
    return translate(key, {{QStringLiteral("n"), n}});
}

} // namespace

TodayCard::TodayCard(QWidget *parent)
    : ProgressCard(parent)
    , m_words(new QLabel(this))
    , m_ofGoal(new QLabel(this))
    , m_bar(new QProgressBar(this))
    , m_message(new QLabel(this))
    , m_goalLabel(new QLabel(this))
    , m_goal(new QLineEdit(this))
    , m_changeGoal(new QPushButton(this))
    , m_flame(new StreakBadge(this))
    , m_longest(new QLabel(this))
{
    m_words->setObjectName(QStringLiteral("todayWords"));
    QFont big = Theme::interfaceFont(34);
    big.setWeight(QFont::Bold);
    m_words->setFont(big);
    auto *figure = new QHBoxLayout;
    figure->addWidget(m_words);
    figure->addWidget(m_ofGoal, 0, Qt::AlignBottom);
    figure->addStretch(1);
    auto *streaks = new QVBoxLayout;
    m_flame->setObjectName(QStringLiteral("streakBadge"));
    m_flame->setFont(Theme::withEmoji(Theme::interfaceFont(15)));
    streaks->addWidget(m_flame, 0, Qt::AlignRight);
    streaks->addWidget(m_longest, 0, Qt::AlignRight);
    figure->addLayout(streaks);
    body()->addLayout(figure);

    m_bar->setObjectName(QStringLiteral("goalBar"));
    // Matches the percent given to showToday(). QProgressBar ignores a value outside its range and
    // keeps the old one.
    m_bar->setRange(0, 100);
    m_bar->setTextVisible(true);
    m_bar->setFixedHeight(14);
    body()->addWidget(m_bar);
    m_message->setObjectName(QStringLiteral("goalMessage"));
    m_message->setFont(Theme::withEmoji(Theme::interfaceFont(14)));
    m_message->setWordWrap(true);
    body()->addWidget(m_message);

    m_goal->setObjectName(QStringLiteral("goalField"));
    m_goal->setValidator(new QIntValidator(0, 9999999, m_goal));
    m_goal->setFixedWidth(110);
    m_changeGoal->setObjectName(QStringLiteral("changeGoal"));
    auto *goalRow = new QHBoxLayout;
    goalRow->addWidget(m_goalLabel);
    goalRow->addWidget(m_goal);
    goalRow->addWidget(m_changeGoal);
    goalRow->addStretch(1);
    body()->addLayout(goalRow);

    // Every edit is stored at once; an emptied field reads as 0, which is what it stores.
    connect(m_goal, &QLineEdit::textEdited, this,
            [this](const QString &text) { Q_EMIT goalEdited(text.toLongLong()); });
    connect(m_changeGoal, &QPushButton::clicked, this, &TodayCard::changeGoalClicked);

    retranslate();
}

void TodayCard::showToday(qint64 words, qint64 goal, int percent)
{
    m_goalValue = goal;
    m_percent = percent;
    m_words->setText(QLocale().toString(words));
    // A field with the focus is left alone, so typing is not overwritten. Numbers are compared
    // rather than texts, so an empty field stays empty for a goal of 0. setText() does not emit
    // textEdited, so this never comes back as a goalEdited().
    if (!m_goal->hasFocus() && m_goal->text().toLongLong() != goal)
        m_goal->setText(QString::number(goal));
    m_bar->setValue(percent);
    retranslate();
}

void TodayCard::showStreaks(int current, int longest)
{
    m_current = current;
    m_longestValue = longest;
    retranslate();
}

void TodayCard::retranslate()
{
    setTitle(translate(QStringLiteral("progress.today")));
    m_ofGoal->setText(translate(QStringLiteral("progress.ofGoal"), {{QStringLiteral("goal"), m_goalValue}}));
    m_message->setText(translate(ProgressRules::messageKey(m_percent)));
    m_goalLabel->setText(translate(QStringLiteral("progress.goalField")));
    m_changeGoal->setText(translate(QStringLiteral("progress.changeGoal")));
    // showToday() ends here too, so the badge may get the same text and flag repeatedly.
    m_flame->showStreak(counted(QStringLiteral("progress.streakBadge"), m_current), m_current > pulseAbove);
    m_longest->setText(counted(QStringLiteral("progress.longestStreak"), m_longestValue));
}

} // namespace tessaly
