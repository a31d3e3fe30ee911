#pragma once

#include "settings/publishingoptions.h"

#include <QWidget>

#include <array>

class QLabel;

namespace tessaly {

class SettingToggle;
struct Workspace;

// "Publishing": how a chapter is laid out for serial platforms, each switch stored the moment it
// changes.
class PublishingPanel final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(PublishingPanel)

public:
    explicit PublishingPanel(Workspace &workspace, QWidget *parent = nullptr);

    void reload();

private:
    void retranslate();
    void store(bool PublishingOptions::*field, bool enabled);

    Workspace &m_workspace;
    QLabel *m_hint = nullptr;
    std::array<SettingToggle *, 3> m_toggles{};
};

} // namespace tessaly
