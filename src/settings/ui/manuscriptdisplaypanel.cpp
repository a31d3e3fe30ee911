/*
 * Connects the paragraph spacing and indent controls to the local preferences. A change in either
 * control stores both values together, read back from the controls themselves. Reloading goes the
 * other way and fills the controls from the preferences.
 */
#include "settings/ui/manuscriptdisplaypanel.h"

#include "app/i18n.h"
#include "app/ui/choicecombo.h"
#include "settings/manuscriptdisplay.h"
#include "settings/ui/settingtoggle.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace tessaly {

ManuscriptDisplayPanel::ManuscriptDisplayPanel(Preferences &preferences, QWidget *parent)
    : QWidget(parent)
    , m_preferences(preferences)
    , m_spacingLabel(new QLabel(this))
    , m_spacing(new ChoiceCombo(manuscriptSpacings(), this))
    , m_indent(new SettingToggle(this))
{
    m_spacing->setObjectName(QStringLiteral("manuscriptSpacing"));
    m_indent->setObjectName(QStringLiteral("manuscriptIndent"));
    m_spacingLabel->setBuddy(m_spacing);
    auto *spacingRow = new QHBoxLayout;
    spacingRow->addWidget(m_spacingLabel);
    spacingRow->addWidget(m_spacing);
    spacingRow->addStretch(1);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(10);
    layout->addLayout(spacingRow);
    layout->addWidget(m_indent);

    // Both signals lead to the same slot, which ignores their arguments and reads the controls.
    connect(m_spacing, &ChoiceCombo::valueChosen, this, &ManuscriptDisplayPanel::store);
    connect(m_indent, &SettingToggle::toggled, this, &ManuscriptDisplayPanel::store);
    connect(&I18n::instance(), &I18n::languageChanged, this, &ManuscriptDisplayPanel::retranslate);
    // The controls get their texts first and then the stored values, so the panel is complete once
    // constructed.
    retranslate();
    reload();
}

void ManuscriptDisplayPanel::reload()
{
    const ManuscriptDisplay display = ManuscriptDisplay::read(m_preferences);
    m_spacing->setValue(display.spacing);
    // Set silently, since this value was just read and a toggle signal would send it to store()
    // again.
    m_indent->setCheckedSilently(display.indent);
}

void ManuscriptDisplayPanel::retranslate()
{
    m_spacingLabel->setText(translate(QStringLiteral("settings.writing.spacing")));
    m_spacing->retranslate();
    m_indent->setTexts(translate(QStringLiteral("settings.writing.indent")),
                       translate(QStringLiteral("settings.writing.indentHint")));
}

void ManuscriptDisplayPanel::store()
{
    // Writes the pair as a whole, so both controls must hold valid values before either signal can
    // arrive.
    ManuscriptDisplay{m_spacing->value(), m_indent->isChecked()}.write(m_preferences);
}

} // namespace tessaly
