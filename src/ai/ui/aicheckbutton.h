#pragma once

#include "ai/aisettings.h"

#include <QPushButton>

namespace tessaly {

// The button that starts an AI check. Present only while a provider is selected; disabled while
// the provider needs a key that is blank, while the check runs ("AI analyzing...") and while the
// view holds it back (no subject chosen). Disabled it says "Set up an API key in Settings first",
// enabled it names the provider.
class AiCheckButton final : public QPushButton
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(AiCheckButton)

public:
    // labelKey: the text of the idle button.
    explicit AiCheckButton(const QString &labelKey, QWidget *parent = nullptr);

    // The settings as they stand when the view opens.
    void setAvailability(const AiAvailability &availability);
    const AiAvailability &availability() const { return m_availability; }
    void setRunning(bool running);
    bool isRunning() const { return m_running; }
    // False holds the button back for a reason of the view's own.
    void setAllowed(bool allowed);
    void retranslate();

protected:
    void changeEvent(QEvent *event) override;

private:
    void refresh();

    QString m_labelKey;
    AiAvailability m_availability;
    bool m_running = false;
    bool m_allowed = true;
};

} // namespace tessaly
