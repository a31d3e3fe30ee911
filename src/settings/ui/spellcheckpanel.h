#pragma once

#include <QWidget>

#include <array>

namespace tessaly {

class SettingToggle;
struct SpellcheckSettings;
struct Workspace;

// "Spellcheck": four switches, each stored the moment it changes.
class SpellcheckPanel final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(SpellcheckPanel)

public:
    explicit SpellcheckPanel(Workspace &workspace, QWidget *parent = nullptr);

    void reload();

private:
    void retranslate();
    void store(bool SpellcheckSettings::*field, bool enabled);

    Workspace &m_workspace;
    std::array<SettingToggle *, 4> m_toggles{};
};

} // namespace tessaly
