/*
 * Shows a view's subtitle as a wrapping line and keeps its title for accessibility.
 */
#include "app/ui/pageheader.h"

#include "app/ui/stylerole.h"

#include <QLabel>
#include <QVBoxLayout>

namespace tessaly {

PageHeader::PageHeader(QWidget *parent)
    : QWidget(parent)
    , m_subtitle(new QLabel(this))
{
    StyleRole::set(m_subtitle, "pageSubtitle");
    m_subtitle->setWordWrap(true);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_subtitle);
}

void PageHeader::setTexts(const QString &title, const QString &subtitle)
{
    setAccessibleName(title);
    m_subtitle->setText(subtitle);
    // An empty subtitle hides the whole widget, so it takes no room in the view's layout.
    setVisible(!subtitle.isEmpty());
}

} // namespace tessaly
