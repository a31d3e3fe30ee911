#pragma once

#include <QWidget>

class QLabel;
class QPushButton;

namespace tessaly {

class SettingToggle;
struct Workspace;

// "Guidance & reminders": replaying the tour and the update-reminder switch.
class GuidancePanel final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(GuidancePanel)

public:
    explicit GuidancePanel(Workspace &workspace, QWidget *parent = nullptr);

    // Shows the stored reminder switch.
    void reload();

private:
    void retranslate();
    void replayTour();
    void setRemindersEnabled(bool enabled);

    Workspace &m_workspace;
    QLabel *m_text = nullptr;
    QPushButton *m_replay = nullptr;
    SettingToggle *m_reminders = nullptr;
};

} // namespace tessaly
