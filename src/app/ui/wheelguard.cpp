#include "app/ui/wheelguard.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QEvent>

namespace tessaly {

namespace {

QWidget *guarded(QObject *object)
{
    if (auto *combo = qobject_cast<QComboBox *>(object))
        return combo;
    return qobject_cast<QAbstractSpinBox *>(object);
}

} // namespace

WheelGuard::WheelGuard(QObject *parent)
    : QObject(parent)
{}

WheelGuard *WheelGuard::install(QApplication &application)
{
    auto *guard = new WheelGuard(&application);
    application.installEventFilter(guard);
    return guard;
}

bool WheelGuard::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::Wheel && event->type() != QEvent::Polish)
        return false;
    QWidget *box = guarded(watched);
    if (box == nullptr)
        return false;
    // The wheel would otherwise focus the box before it reaches this filter.
    if (box->focusPolicy() == Qt::WheelFocus)
        box->setFocusPolicy(Qt::StrongFocus);
    if (event->type() == QEvent::Polish || box->hasFocus())
        return false;
    // Ignored and filtered: the application hands the wheel on to the parent, so the page scrolls.
    event->ignore();
    return true;
}

} // namespace tessaly
