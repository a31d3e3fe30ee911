/*
 * Lists deadlines as framed rows, each with a coloured dot, a title, a date and a countdown, or
 * shows a hint label when there are none. showDeadlines stores the list and rebuild makes the rows
 * anew from that copy. retranslate uses the same copy, so it can redo the rows without being given
 * the deadlines again.
 */
#include "progress/ui/homedeadlinescard.h"

#include "app/dateformat.h"
#include "app/i18n.h"
#include "app/ui/stylerole.h"
#include "app/ui/theme.h"
#include "progress/ui/colormark.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace tessaly {

namespace {

constexpr int dotSize = 10;

} // namespace

HomeDeadlinesCard::HomeDeadlinesCard(QWidget *parent)
    : ProgressCard(parent)
    , m_empty(new QLabel(this))
    , m_rows(new QVBoxLayout)
{
    setObjectName(QStringLiteral("deadlinesCard"));
    m_empty->setObjectName(QStringLiteral("noDeadlines"));
    StyleRole::set(m_empty, "hint");
    body()->addWidget(m_empty);
    m_rows->setSpacing(6);
    // m_rows was made without a parent; adding it to the body's layout gives it an owner.
    body()->addLayout(m_rows);
}

void HomeDeadlinesCard::showDeadlines(const std::vector<HomeDeadline> &deadlines)
{
    // The same deadlines with their rows already in place need no work, which spares deleting and
    // making widgets on each update. The count makes sure the rows really match the stored list.
    if (deadlines == m_deadlines && m_rows->count() == int(deadlines.size()))
        return;
    m_deadlines = deadlines;
    rebuild();
}

void HomeDeadlinesCard::retranslate()
{
    setTitle(translate(QStringLiteral("home.deadlines")));
    m_empty->setText(translate(QStringLiteral("home.noDeadlines")));
    rebuild(); // dates and countdowns are written in the interface language
}

void HomeDeadlinesCard::rebuild()
{
    // takeAt only hands over the layout item, and deleting that item does not delete the widget it
    // holds. Both are deleted here, or the old rows would stay on the card beneath the new ones.
    while (QLayoutItem *item = m_rows->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    for (const HomeDeadline &deadline : m_deadlines)
        m_rows->addWidget(rowOf(deadline));
    m_empty->setVisible(m_deadlines.empty());
}

QWidget *HomeDeadlinesCard::rowOf(const HomeDeadline &deadline)
{
    const QString language = I18n::instance().language();
    auto *row = new QFrame(this);
    row->setObjectName(QStringLiteral("deadlineRow"));
    StyleRole::set(row, "homeBox");
    auto *dot = new QLabel(row);
    dot->setFixedSize(dotSize, dotSize);
    // The dot is drawn for the screen's pixel ratio at the time the row is built.
    dot->setPixmap(
        colorMark(Theme::accent(false, deadline.themeColor), dotSize, dotSize / 2.0, devicePixelRatioF()));
    auto *title = new QLabel(
        deadline.title.isEmpty() ? translate(QStringLiteral("home.untitledProject")) : deadline.title, row);
    title->setObjectName(QStringLiteral("deadlineTitle"));
    StyleRole::set(title, "bookTitle");
    auto *date = new QLabel(formatDate(deadline.deadline, language), row);
    date->setObjectName(QStringLiteral("deadlineDate"));
    StyleRole::set(date, "hint");
    auto *countdown = new QLabel(formatDeadline(deadline.deadline, language), row);
    countdown->setObjectName(QStringLiteral("deadlineCountdown"));
    StyleRole::set(countdown, "chip");
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(12, 8, 12, 8);
    layout->addWidget(dot);
    // The title takes the spare width, which pushes the date and the countdown to the right edge.
    layout->addWidget(title, 1);
    layout->addWidget(date);
    layout->addWidget(countdown);
    return row;
}

} // namespace tessaly
