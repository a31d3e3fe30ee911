/*
 * Builds a popup holding a title and a scrolling list of reminders, and places it under a widget.
 * setReminders replaces the list's whole content, and popUnder sizes, positions and shows the
 * popup. The window itself is translucent, so the inner frame draws the visible panel and
 * resizeEvent cuts the window to its rounded shape.
 */
#include "app/ui/reminderspanel.h"

#include "app/i18n.h"
#include "app/reminderfeed.h"
#include "app/ui/stylerole.h"

#include <QFrame>
#include <QLabel>
#include <QPainterPath>
#include <QRegion>
#include <QScrollArea>
#include <QVBoxLayout>

namespace tessaly {

namespace {

// The widget has no parent yet; adding it to the list's layout gives it one.
QWidget *itemWidget(const Reminder &reminder)
{
    auto *item = new QFrame;
    StyleRole::set(item, "reminderItem");
    auto *label = new QLabel(ReminderFeed::labelText(reminder), item);
    StyleRole::set(label, "reminderLabel");
    auto *detail = new QLabel(ReminderFeed::detailText(reminder), item);
    StyleRole::set(detail, "reminderDetail");
    if (reminder.kind == ReminderKind::Overdue)
        detail->setProperty("kind", QStringLiteral("overdue"));
    auto *layout = new QVBoxLayout(item);
    layout->setContentsMargins(12, 8, 12, 8);
    layout->setSpacing(2);
    layout->addWidget(label);
    layout->addWidget(detail);
    return item;
}

// The panel's rounded outline, as drawn by its style.
constexpr qreal kCornerRadius = 12;

} // namespace

RemindersPanel::RemindersPanel(QWidget *parent)
    : QWidget(parent, Qt::Popup)
{
    // Lets the area outside the frame's rounded corners stay unpainted.
    setAttribute(Qt::WA_TranslucentBackground);
    auto *panel = new QFrame(this);
    StyleRole::set(panel, "remindersPanel");
    auto *title = new QLabel(translate(QStringLiteral("frame.reminders.title")), panel);
    StyleRole::set(title, "panelTitle");

    auto *list = new QWidget;
    StyleRole::set(list, "reminderList");
    m_items = new QVBoxLayout(list);
    m_items->setContentsMargins(0, 0, 0, 0);
    m_items->setSpacing(6);
    auto *scroll = new QScrollArea(panel);
    scroll->setWidgetResizable(true);
    scroll->setWidget(list);
    scroll->setMaximumHeight(360);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->viewport()->setAutoFillBackground(false);

    auto *layout = new QVBoxLayout(panel);
    layout->setContentsMargins(14, 12, 14, 14);
    layout->setSpacing(10);
    layout->addWidget(title);
    layout->addWidget(scroll);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(panel);
    setFixedWidth(320);
}

void RemindersPanel::setReminders(const std::vector<Reminder> &reminders)
{
    // takeAt hands over the layout item, so both it and its widget are deleted here. The trailing
    // stretch has no widget, and deleting null does nothing.
    while (QLayoutItem *item = m_items->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    if (reminders.empty()) {
        auto *empty = new QLabel(translate(QStringLiteral("frame.reminders.none")));
        StyleRole::set(empty, "reminderDetail");
        empty->setContentsMargins(4, 8, 4, 8);
        m_items->addWidget(empty);
    }
    for (const Reminder &reminder : reminders)
        m_items->addWidget(itemWidget(reminder));
    // The stretch takes up spare height, so a short list stays at the top.
    m_items->addStretch(1);
    adjustSize();
}

void RemindersPanel::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // Without a compositor the translucent corners of a top-level window show black: the mask
    // leaves them out of the window altogether.
    QPainterPath outline;
    // The mask depends on the size, so it is made again on each resize.
    outline.addRoundedRect(QRectF(rect()), kCornerRadius, kCornerRadius);
    setMask(QRegion(outline.toFillPolygon().toPolygon()));
}

void RemindersPanel::popUnder(QWidget *anchor)
{
    adjustSize();
    // The point lies 6 pixels below the anchor's bottom-right corner. If its global x is 1000, the
    // 320 pixel wide popup moves to x 680 and their right edges line up.
    const QPoint corner = anchor->mapToGlobal(QPoint(anchor->width(), anchor->height() + 6));
    move(corner.x() - width(), corner.y());
    show();
    setFocus();
}

} // namespace tessaly
