/*
 * Fills a page with a header and an empty state whose texts depend on whether the view table
 * enables the key, and sets them again on each language change.
 */
#include "app/ui/placeholderview.h"

#include "app/i18n.h"
#include "app/ui/emptystate.h"
#include "app/ui/pageheader.h"
#include "app/viewtable.h"

#include <QVBoxLayout>

namespace tessaly {

PlaceholderView::PlaceholderView(const QString &viewKey, QWidget *parent)
    : FeatureView(parent)
    , m_viewKey(viewKey)
    , m_header(new PageHeader(this))
    , m_empty(new EmptyState(this))
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(32, 28, 32, 32);
    layout->setSpacing(20);
    layout->addWidget(m_header);
    layout->addWidget(m_empty);
    layout->addStretch(1);

    // The first call fills the texts; the connection repeats it later.
    retranslate();
    connect(&I18n::instance(), &I18n::languageChanged, this, &PlaceholderView::retranslate);
}

void PlaceholderView::retranslate()
{
    // A disabled view gets an empty subtitle, which hides the page header, so the empty state
    // stands alone.
    if (!ViewTable::isEnabled(m_viewKey)) {
        m_header->setTexts(ViewTable::label(m_viewKey), {});
        m_empty->setTexts(translate(QStringLiteral("common.comingSoon")),
                          translate(QStringLiteral("common.placeholder")));
        return;
    }
    m_header->setTexts(ViewTable::label(m_viewKey), translate(QStringLiteral("frame.placeholder.subtitle")));
    m_empty->setTexts({}, translate(QStringLiteral("frame.placeholder.empty")));
}

} // namespace tessaly
