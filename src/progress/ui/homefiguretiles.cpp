/*
 * Shows three equal cards side by side: today's words, today's goal with a bar, and the week's
 * words with the streak. showFigures writes the plain numbers straight into their labels and keeps
 * the minutes, the percentage and the streak days, as those stand inside translated sentences.
 * showTexts builds these sentences from the kept values, and both showFigures and retranslate end
 * with it. The card titles and the button text come from retranslate alone, so it has to run once
 * before the tiles are complete.
 */
#include "progress/ui/homefiguretiles.h"

#include "app/i18n.h"
#include "app/ui/stylerole.h"
#include "app/ui/theme.h"
#include "progress/homefigures.h"
#include "progress/ui/progresscard.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QProgressBar>
#include <QPushButton>

#include <cmath>

namespace tessaly {

namespace {

// The big number of a tile. Its font is set directly, whereas the small lines get their look from
// a style role.
QLabel *figureLabel(const char *objectName, QWidget *parent)
{
    auto *label = new QLabel(parent);
    label->setObjectName(QString::fromLatin1(objectName));
    QFont big = Theme::interfaceFont(28);
    big.setWeight(QFont::Bold);
    label->setFont(big);
    return label;
}

QLabel *lineLabel(const char *objectName, QWidget *parent)
{
    auto *label = new QLabel(parent);
    label->setObjectName(QString::fromLatin1(objectName));
    StyleRole::set(label, "hint");
    return label;
}

} // namespace

HomeFigureTiles::HomeFigureTiles(QWidget *parent)
    : QWidget(parent)
    , m_todayWords(figureLabel("todayWords", this))
    , m_writingTime(lineLabel("writingTime", this))
    , m_goalWords(figureLabel("goalWords", this))
    , m_goalBar(new QProgressBar(this))
    , m_goalProgress(lineLabel("goalProgress", this))
    , m_weekWords(figureLabel("weekWords", this))
    , m_flame(new QLabel(QStringLiteral("🔥"), this))
    , m_streak(lineLabel("streak", this))
    , m_openProgress(new QPushButton(this))
{
    m_today = tile(m_todayWords, m_writingTime);
    m_goalBar->setObjectName(QStringLiteral("goalBar"));
    m_goalBar->setRange(0, 100);
    m_goalBar->setTextVisible(false);
    m_goalBar->setFixedHeight(8);
    m_goal = tile(m_goalWords, m_goalProgress);
    // tile adds the figure first and the line second, so index 1 puts the bar between them, given
    // a body that starts out empty.
    m_goal->body()->insertWidget(1, m_goalBar);

    m_flame->setObjectName(QStringLiteral("streakFlame"));
    m_flame->setFont(Theme::withEmoji(Theme::interfaceFont(16)));
    auto *streakRow = new QHBoxLayout;
    streakRow->setSpacing(6);
    streakRow->addWidget(m_flame);
    streakRow->addWidget(m_streak, 1);
    m_openProgress->setObjectName(QStringLiteral("openProgress"));
    StyleRole::set(m_openProgress, "ghost");
    streakRow->addWidget(m_openProgress);
    // No line is passed, because the streak shares its row with the flame and the button. That row
    // is added after the stretch that tile puts last, so it sits at the bottom of the card.
    m_rhythm = tile(m_weekWords, nullptr);
    m_rhythm->body()->addLayout(streakRow);

    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(12);
    for (ProgressCard *card : {m_today, m_goal, m_rhythm})
        layout->addWidget(card, 1);
    connect(m_openProgress, &QPushButton::clicked, this, &HomeFigureTiles::openProgressClicked);
}

// Makes a card holding the figure, the line if there is one, and a stretch that keeps them at the
// top when a neighbouring card is taller.
ProgressCard *HomeFigureTiles::tile(QLabel *figure, QLabel *line)
{
    auto *card = new ProgressCard(this);
    card->body()->addWidget(figure);
    if (line)
        card->body()->addWidget(line);
    card->body()->addStretch(1);
    return card;
}

void HomeFigureTiles::showFigures(const HomeFigures &figures)
{
    const QLocale locale;
    m_todayWords->setText(locale.toString(figures.card.todayWords));
    m_minutes = figures.writingMinutes();
    m_goalWords->setText(locale.toString(figures.card.goal));
    // Rounded to the nearest whole number, so 66.5 becomes 67; the bar and the sentence below it
    // use the same value. QProgressBar ignores a value outside its range, so the bar follows only
    // from 0 to 100.
    m_percent = int(std::lround(figures.card.goalProgress()));
    m_goalBar->setValue(m_percent);
    m_weekWords->setText(locale.toString(figures.card.weekWords));
    m_streakDays = figures.streak;
    // Marked: the flame on the accent's tint; unmarked it stands plain.
    const bool marked = figures.streak >= flameFrom;
    // The style is touched only when the mark changes: going from 2 to 3 days sets it, going from
    // 3 to 4 leaves it. Before the first mark the property is unset and reads as false, so a short
    // streak changes nothing.
    if (m_flame->property("marked").toBool() != marked) {
        m_flame->setProperty("marked", marked);
        StyleRole::set(m_flame, marked ? "chip" : "");
    }
    showTexts();
}

void HomeFigureTiles::retranslate()
{
    m_today->setTitle(translate(QStringLiteral("home.todayWords")));
    m_goal->setTitle(translate(QStringLiteral("home.todayGoal")));
    m_rhythm->setTitle(translate(QStringLiteral("home.rhythm")));
    m_openProgress->setText(translate(QStringLiteral("home.openProgress")));
    showTexts();
}

void HomeFigureTiles::showTexts()
{
    m_writingTime->setText(
        translate(QStringLiteral("home.writingTime"), {{QStringLiteral("minutes"), m_minutes}}));
    m_goalProgress->setText(
        translate(QStringLiteral("home.goalProgress"), {{QStringLiteral("count"), m_percent}}));
    // Goes through translateCount, as the wording depends on the number of days.
    m_streak->setText(translateCount(QStringLiteral("home.streak"), m_streakDays));
}

} // namespace tessaly
