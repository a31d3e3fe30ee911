#include "app/currentbook.h"

namespace tessaly {

CurrentBook::CurrentBook(QObject *parent)
    : QObject(parent)
{}

void CurrentBook::setId(const std::optional<QString> &id)
{
    if (id == m_id)
        return;
    m_id = id;
    Q_EMIT changed(m_id);
}

} // namespace tessaly
