/*
 * Puts a check box above a word-wrapped explanation and passes the box's toggled signal on as the
 * widget's own. Owners show a stored state through setCheckedSilently, which sends no signal, so a
 * click can be told from a refresh.
 */
#include "settings/ui/settingtoggle.h"

#include <QCheckBox>
#include <QLabel>
#include <QSignalBlocker>
#include <QStyle>
#include <QVBoxLayout>

namespace tessaly {

SettingToggle::SettingToggle(QWidget *parent)
    : QWidget(parent)
    , m_check(new QCheckBox(this))
    , m_description(new QLabel(this))
{
    setObjectName(QStringLiteral("settingToggle"));
    m_description->setObjectName(QStringLiteral("settingDescription"));
    m_description->setWordWrap(true);
    m_description->setForegroundRole(QPalette::PlaceholderText);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 4, 0, 4);
    layout->setSpacing(2);
    layout->addWidget(m_check);
    layout->addWidget(m_description);
    // The explanation lines up with the switch's text.
    const int indent = m_check->style()->pixelMetric(QStyle::PM_IndicatorWidth) +
                       m_check->style()->pixelMetric(QStyle::PM_CheckBoxLabelSpacing);
    m_description->setContentsMargins(indent, 0, 0, 0);
    connect(m_check, &QCheckBox::toggled, this, &SettingToggle::toggled);
}

void SettingToggle::setTexts(const QString &title, const QString &description)
{
    m_check->setText(title);
    m_description->setText(description);
    // The explanation is a separate label, so it is also attached to the box itself for assistive
    // tools.
    m_check->setAccessibleDescription(description);
}

bool SettingToggle::isChecked() const
{
    return m_check->isChecked();
}

void SettingToggle::setCheckedSilently(bool checked)
{
    // QCheckBox emits toggled for changes made in code too. Without the block, showing a stored
    // value would look like a new choice and be stored again.
    const QSignalBlocker blocker(m_check);
    m_check->setChecked(checked);
}

} // namespace tessaly
