#pragma once

#include <QWidget>

class QLabel;

namespace tessaly {

class ChoiceCombo;
class Preferences;
class SettingToggle;

// "Writing": how the manuscript looks on the desk (paragraph spacing, first-line indent). Kept in
// the local preferences; the stored chapters never change.
class ManuscriptDisplayPanel final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ManuscriptDisplayPanel)

public:
    explicit ManuscriptDisplayPanel(Preferences &preferences, QWidget *parent = nullptr);

    // Shows the stored choices.
    void reload();

private:
    void retranslate();
    void store();

    Preferences &m_preferences;
    QLabel *m_spacingLabel = nullptr;
    ChoiceCombo *m_spacing = nullptr;
    SettingToggle *m_indent = nullptr;
};

} // namespace tessaly
