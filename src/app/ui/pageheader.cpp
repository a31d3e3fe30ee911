/*
 * Stacks a badge, a title and a word-wrapped subtitle; the badge text is set once at construction,
 * while the title and subtitle stay blank until setTexts() fills them.
 */
#include "app/ui/pageheader.h"

#include "app/i18n.h"
#include "app/ui/stylerole.h"

#include <QLabel>
#include <QVBoxLayout>

namespace tessaly {

PageHeader::PageHeader(QWidget *parent)
    : QWidget(parent)
    , m_badge(new QLabel(this))
    , m_title(new QLabel(this))
    , m_subtitle(new QLabel(this))
{
    StyleRole::set(m_badge, "pageBadge");
    StyleRole::set(m_title, "pageTitle");
    StyleRole::set(m_subtitle, "pageSubtitle");
    m_subtitle->setWordWrap(true);
    m_badge->setText(translate(QStringLiteral("appName"), {}, QStringLiteral("Tessaly")));

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(4);
    layout->addWidget(m_badge, 0, Qt::AlignLeft);
    layout->addWidget(m_title);
    layout->addWidget(m_subtitle);
}

void PageHeader::setTexts(const QString &title, const QString &subtitle)
{
    m_title->setText(title);
    m_subtitle->setText(subtitle);
    // A hidden widget takes no room in the layout, so an empty subtitle leaves neither a blank
    // line nor the spacing above it.
    m_subtitle->setVisible(!subtitle.isEmpty());
}

} // namespace tessaly
