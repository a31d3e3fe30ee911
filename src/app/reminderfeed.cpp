#include "app/reminderfeed.h"

#include "app/i18n.h"
#include "store/livequery.h"
#include "store/tablenames.h"

namespace tessaly {

ReminderFeed::ReminderFeed(Database &db, QObject *parent)
    : QObject(parent)
    , m_db(db)
{
    new LiveQuery(
        db, {Tables::platforms, Tables::platformStats, Tables::projects, Tables::books},
        [this] { refresh(); }, this);
}

void ReminderFeed::refresh()
{
    std::vector<Reminder> reminders = ReminderList::build(m_db);
    if (reminders == m_reminders)
        return;
    m_reminders = std::move(reminders);
    Q_EMIT changed();
}

QString ReminderFeed::windowTitleFor(int count)
{
    const QString product = QStringLiteral("Tessaly");
    return count > 0 ? QStringLiteral("(%1) %2").arg(count).arg(product) : product;
}

QString ReminderFeed::labelText(const Reminder &reminder)
{
    return reminder.hasLabel ? reminder.label : translate(QStringLiteral("frame.book.none"));
}

QString ReminderFeed::detailText(const Reminder &reminder)
{
    const QVariantMap values{{QStringLiteral("date"), reminder.date}};
    switch (reminder.kind) {
    case ReminderKind::DueToday:
        return translate(QStringLiteral("frame.reminders.dueToday"));
    case ReminderKind::Overdue:
        return translate(QStringLiteral("frame.reminders.overdue"), values);
    case ReminderKind::Deadline:
        return translate(QStringLiteral("frame.reminders.deadline"), values);
    }
    return {};
}

} // namespace tessaly
