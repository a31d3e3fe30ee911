#include "app/ui/featureview.h"

#include "store/livequery.h"

namespace tessaly {

FeatureView::FeatureView(QWidget *parent)
    : QWidget(parent)
{}

FeatureView::~FeatureView() = default;

void FeatureView::enter(const ViewRequest &) {}

bool FeatureView::leave()
{
    return true;
}

std::optional<HeaderChip> FeatureView::headerChip() const
{
    return std::nullopt;
}

bool FeatureView::offersAddChapter() const
{
    return false;
}

void FeatureView::watch(LiveQuery *query)
{
    m_queries.push_back(query);
    connect(query, &QObject::destroyed, this, [this, query] { std::erase(m_queries, query); });
    query->setAwake(isVisible());
}

void FeatureView::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    setQueriesAwake(true);
}

void FeatureView::hideEvent(QHideEvent *event)
{
    QWidget::hideEvent(event);
    setQueriesAwake(false);
}

void FeatureView::setQueriesAwake(bool awake)
{
    for (LiveQuery *query : m_queries)
        query->setAwake(awake);
}

} // namespace tessaly
