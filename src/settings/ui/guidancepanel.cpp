/*
 * Shows an explanatory text, a button that restarts the tour and a switch for update reminders.
 * The switch is read from and written to the workspace database, with no copy kept in the panel;
 * reload() brings it back in line when the two may differ. Texts are set apart from values, so a
 * language change does not re-read the switch.
 */
#include "settings/ui/guidancepanel.h"

#include "app/appevents.h"
#include "app/i18n.h"
#include "app/toastcenter.h"
#include "app/workspace.h"
#include "settings/savefeedback.h"
#include "settings/ui/settingtoggle.h"
#include "settings/updatereminder.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace tessaly {

GuidancePanel::GuidancePanel(Workspace &workspace, QWidget *parent)
    : QWidget(parent)
    , m_workspace(workspace)
    , m_text(new QLabel(this))
    , m_replay(new QPushButton(this))
    , m_reminders(new SettingToggle(this))
{
    m_text->setWordWrap(true);
    m_replay->setObjectName(QStringLiteral("replayOnboarding"));
    m_reminders->setObjectName(QStringLiteral("updateReminders"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(10);
    layout->addWidget(m_text);
    layout->addWidget(m_replay, 0, Qt::AlignLeft);
    layout->addWidget(m_reminders);

    connect(m_replay, &QPushButton::clicked, this, &GuidancePanel::replayTour);
    connect(m_reminders, &SettingToggle::toggled, this, &GuidancePanel::setRemindersEnabled);
    connect(&I18n::instance(), &I18n::languageChanged, this, &GuidancePanel::retranslate);
    retranslate();
    reload();
}

void GuidancePanel::reload()
{
    // Emitting toggled here would run setRemindersEnabled() and write back the value just read,
    // hence the silent setter.
    m_reminders->setCheckedSilently(UpdateReminderSettings::read(m_workspace.db).enabled);
}

void GuidancePanel::retranslate()
{
    m_text->setText(translate(QStringLiteral("settings.guidance.text")));
    m_replay->setText(translate(QStringLiteral("settings.guidance.replay")));
    m_reminders->setTexts(translate(QStringLiteral("settings.guidance.reminders")),
                          translate(QStringLiteral("settings.guidance.remindersHint")));
}

void GuidancePanel::replayTour()
{
    Q_EMIT m_workspace.events.restartTourRequested();
    m_workspace.toasts.show(translate(QStringLiteral("settings.guidance.replayed")));
}

// Reads the stored settings afresh and changes one field, so whatever else they hold is written
// back as read. If the write fails, reload() puts the switch back: stored off, clicked on, failed
// write, shown off again.
void GuidancePanel::setRemindersEnabled(bool enabled)
{
    UpdateReminderSettings settings = UpdateReminderSettings::read(m_workspace.db);
    settings.enabled = enabled;
    if (!reportSaveResult(m_workspace.toasts, UpdateReminderSettings::write(m_workspace.db, settings)))
        reload();
}

} // namespace tessaly
