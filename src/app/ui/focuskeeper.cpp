#include "app/ui/focuskeeper.h"

#include <QApplication>
#include <QFocusEvent>
#include <QWidget>

namespace tessaly {

FocusKeeper::FocusKeeper(QObject *parent)
    : QObject(parent)
{}

FocusKeeper *FocusKeeper::install(QApplication &application)
{
    auto *keeper = new FocusKeeper(&application);
    application.installEventFilter(keeper);
    return keeper;
}

bool FocusKeeper::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::FocusOut: {
        auto *widget = qobject_cast<QWidget *>(watched);
        // A disabled widget loses focus "by Tab" only when disabling it passes the focus on: the
        // focus has already moved, and its new holder has not been told yet, so it never is.
        if (widget && !widget->isEnabled() &&
            static_cast<QFocusEvent *>(event)->reason() == Qt::TabFocusReason) {
            if (QWidget *next = QApplication::focusWidget(); next && next != widget) {
                m_kept = widget;
                next->clearFocus();
            }
        }
        break;
    }
    case QEvent::FocusIn:
        m_kept.clear(); // the author put the focus somewhere
        break;
    case QEvent::EnabledChange:
        if (watched == m_kept && m_kept->isEnabled()) {
            QWidget *kept = m_kept;
            m_kept.clear();
            if (!kept->window()->focusWidget() && kept->isVisible())
                kept->setFocus(Qt::OtherFocusReason);
        }
        break;
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}

} // namespace tessaly
