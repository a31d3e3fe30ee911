/*
 * A settings panel that keeps no copy of the settings: its widgets show what was loaded, and
 * changes go to the workspace's database.
 */
#pragma once

#include <QWidget>

#include <array>

class QLabel;

namespace tessaly {

class ChoiceCombo;
class SettingToggle;
struct SpellcheckSettings;
struct Workspace;

// "Spellcheck": four switches and the English dictionary, each stored the moment it changes.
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
    void storeDictionary(const QString &variant);
    void save(const SpellcheckSettings &settings);

    // Held by reference, so the workspace must outlive the panel.
    Workspace &m_workspace;
    // Runs parallel to kToggles in the source file, so both sizes must change together.
    std::array<SettingToggle *, 4> m_toggles{};
    QLabel *m_dictionaryLabel = nullptr;
    ChoiceCombo *m_dictionary = nullptr;
};

} // namespace tessaly
