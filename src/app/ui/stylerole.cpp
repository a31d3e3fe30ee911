/*
 * Stores a role as a dynamic property and repolishes the widget only if the role changed and its
 * style was already applied.
 */
#include "app/ui/stylerole.h"

#include <QStyle>
#include <QVariant>
#include <QWidget>

namespace tessaly {

void StyleRole::set(QWidget *widget, const char *role)
{
    const QString value = QString::fromLatin1(role);
    if (widget->property(property).toString() == value)
        return;
    // Setting an invalid QVariant removes the dynamic property.
    widget->setProperty(property, value.isEmpty() ? QVariant() : QVariant(value));
    if (widget->testAttribute(Qt::WA_WState_Polished)) {
        widget->style()->unpolish(widget);
        widget->style()->polish(widget);
    }
}

} // namespace tessaly
