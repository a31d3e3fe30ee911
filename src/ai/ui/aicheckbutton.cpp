/*
 * Derives the button's state from availability, running and allowed: each setter stores its value
 * and calls refresh(), which recomputes visibility, enabling, text and tooltip together.
 */
#include "ai/ui/aicheckbutton.h"

#include "app/i18n.h"
#include "app/ui/stylerole.h"

#include <QEvent>

namespace tessaly {

AiCheckButton::AiCheckButton(const QString &labelKey, QWidget *parent)
    : QPushButton(parent)
    , m_labelKey(labelKey)
{
    StyleRole::set(this, "ghost");
    refresh();
}

void AiCheckButton::setAvailability(const AiAvailability &availability)
{
    m_availability = availability;
    refresh();
}

void AiCheckButton::setRunning(bool running)
{
    m_running = running;
    refresh();
}

void AiCheckButton::setAllowed(bool allowed)
{
    m_allowed = allowed;
    refresh();
}

void AiCheckButton::retranslate()
{
    refresh();
}

void AiCheckButton::refresh()
{
    // A default AiAvailability is not enabled, so the button stays hidden until setAvailability()
    // brings one that is.
    setVisible(m_availability.enabled);
    const bool enabled = m_availability.ready && !m_running && m_allowed;
    setEnabled(enabled);
    setText(translate(m_running ? QStringLiteral("aiReport.analyzing") : m_labelKey));
    setToolTip(enabled ? m_availability.label : translate(QStringLiteral("aiReport.needsKey")));
}

void AiCheckButton::changeEvent(QEvent *event)
{
    // refresh() can cause further change events, such as EnabledChange, but no LanguageChange, so
    // this does not recurse.
    if (event->type() == QEvent::LanguageChange)
        refresh();
    QPushButton::changeEvent(event);
}

} // namespace tessaly
