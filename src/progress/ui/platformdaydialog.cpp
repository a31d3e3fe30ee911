/*
 * Shows what one day holds and lets the author pick what to do with it. The dialog changes no
 * data: a button stores its action and closes the dialog, and the caller reads that action
 * afterwards. Which buttons exist depends on the offer and on whether the day has completed
 * entries.
 */
#include "progress/ui/platformdaydialog.h"

#include "app/dateformat.h"
#include "app/i18n.h"
#include "app/ui/stylerole.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QVBoxLayout>

namespace tessaly {

namespace {

QLabel *heading(const char *key)
{
    auto *label = new QLabel(translate(QString::fromLatin1(key)));
    StyleRole::set(label, "sectionTitle");
    return label;
}

// Puts all texts into one selectable label, one per line, or the "no updates" text for an empty
// list, so a section is never blank.
QLabel *lines(const QStringList &texts)
{
    auto *label = new QLabel(texts.isEmpty() ? translate(QStringLiteral("platformStats.noUpdates"))
                                             : texts.join(QLatin1Char('\n')));
    label->setWordWrap(true);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return label;
}

// Platform and chapter fall back separately, so an entry with a platform but no chapter title
// still names its platform.
QStringList completedLines(const PlatformDay &day)
{
    QStringList texts;
    for (const PlatformDay::Completed &entry : day.completed)
        texts << translate(
            QStringLiteral("platformStats.completedLine"),
            {{QStringLiteral("platform"), entry.platform.isEmpty()
                                              ? translate(QStringLiteral("platformStats.platformFallback"))
                                              : entry.platform},
             {QStringLiteral("chapter"), entry.chapter.isEmpty()
                                             ? translate(QStringLiteral("platformStats.untitledChapter"))
                                             : entry.chapter}});
    return texts;
}

} // namespace

PlatformDayDialog::PlatformDayDialog(const PlatformDay &day, Offer offer, QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("platformDayDialog"));
    setWindowTitle(
        translate(QStringLiteral("platformStats.dayTitle"),
                  {{QStringLiteral("date"), formatDate(day.dayKey, I18n::instance().language())}}));
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(heading("platformStats.totalWords"));
    layout->addWidget(new QLabel(QLocale().toString(day.words)));
    layout->addWidget(heading("platformStats.scheduled"));
    layout->addWidget(lines(day.scheduled));
    layout->addWidget(heading("platformStats.completed"));
    layout->addWidget(lines(completedLines(day)));

    auto *buttons = new QDialogButtonBox;
    // The button box's own accepted and rejected signals are not connected. Action and destructive
    // buttons would not trigger them anyway, so every button goes through choose.
    const auto add = [this, buttons](const char *key, const char *name, QDialogButtonBox::ButtonRole role,
                                     Action action) {
        QPushButton *button = buttons->addButton(translate(QString::fromLatin1(key)), role);
        button->setObjectName(QString::fromLatin1(name));
        connect(button, &QPushButton::clicked, this, [this, action] { choose(action); });
    };
    // Without a chosen platform there is nothing to mark, and chosenIsScheduled is not looked at.
    if (offer.platformChosen)
        add(offer.chosenIsScheduled ? "platformStats.unmarkDay" : "platformStats.markDay", "toggleScheduled",
            QDialogButtonBox::ActionRole, Action::ToggleScheduled);
    if (!day.completed.empty())
        add("platformStats.deleteDay", "deleteDay", QDialogButtonBox::DestructiveRole, Action::DeleteDay);
    add("platformStats.edit", "editDay", QDialogButtonBox::AcceptRole, Action::Edit);
    add("platformStats.close", "closeDay", QDialogButtonBox::RejectRole, Action::None);
    layout->addWidget(buttons);
}

void PlatformDayDialog::choose(Action action)
{
    // Stored before closing, so the action is in place when exec returns. Escape rejects the
    // dialog without coming here and leaves the initial None, the same result as the close button.
    // The other three actions all end as accepted, so only action() tells them apart.
    m_action = action;
    if (action == Action::None)
        reject();
    else
        accept();
}

} // namespace tessaly
