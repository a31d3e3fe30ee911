/*
 * Opens a window-modal dialog at once when its window is visible and active, or when it has none.
 * Otherwise a helper owned by the dialog filters the window's events until it is ready, then opens
 * the dialog and deletes itself.
 */
#include "app/ui/dialogopener.h"

#include <QDialog>
#include <QEvent>
#include <QTimer>

namespace tessaly {

DialogOpener::DialogOpener(QDialog *dialog, QWidget *window)
    : QObject(dialog)
    , m_dialog(dialog)
    , m_window(window)
{
    window->installEventFilter(this);
}

void DialogOpener::open(QDialog *dialog)
{
    dialog->setWindowModality(Qt::WindowModal);
    QWidget *window = dialog->parentWidget() ? dialog->parentWidget()->window() : nullptr;
    if (!window || isReady(window))
        showOver(dialog);
    else
        new DialogOpener(dialog, window);
}

bool DialogOpener::isReady(const QWidget *window)
{
    return window->isVisible() && window->isActiveWindow();
}

void DialogOpener::showOver(QDialog *dialog)
{
    dialog->open();
    dialog->raise();
    dialog->activateWindow();
}

bool DialogOpener::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_window && (event->type() == QEvent::WindowActivate || event->type() == QEvent::Show) &&
        isReady(m_window)) {
        // Removed first, so later activations cannot open the dialog again. The timer is bound to
        // the dialog and dropped if that is destroyed; it captures no this, since the helper may
        // be gone by then.
        m_window->removeEventFilter(this);
        // Once the activation is over, so that the window does not come up over the dialog.
        QTimer::singleShot(0, m_dialog, [dialog = m_dialog] { showOver(dialog); });
        deleteLater();
    }
    return QObject::eventFilter(watched, event);
}

} // namespace tessaly
