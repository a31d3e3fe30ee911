#include "reference/ui/referencelabel.h"

#include "app/ui/stylerole.h"

#include <QLabel>

namespace tessaly {

QLabel *referenceLabel(const char *role, QWidget *parent)
{
    auto *label = new QLabel(parent);
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    StyleRole::set(label, role);
    return label;
}

} // namespace tessaly
