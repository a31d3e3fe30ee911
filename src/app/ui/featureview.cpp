/*
 * Supplies the defaults a view may override: leaving is allowed, and there is no unsaved text,
 * chip or command. It also keeps the watched queries in step with the view's visibility, waking
 * them on show and putting them to sleep on hide.
 */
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

std::optional<UnsavedText> FeatureView::unsavedText() const
{
    return std::nullopt;
}

std::optional<HeaderChip> FeatureView::headerChip() const
{
    // An empty std::function throws when called, so a view without a chip source is answered here.
    return m_chip ? m_chip() : std::nullopt;
}

void FeatureView::setChipSource(ChipSource chip)
{
    m_chip = std::move(chip);
    Q_EMIT headerChanged();
}

bool FeatureView::offersAddChapter() const
{
    return false;
}

const CommandTable *FeatureView::commands() const
{
    return nullptr;
}

void FeatureView::setDistractionFree(bool) {}

void FeatureView::setFillsWindow(bool on)
{
    if (on == m_fillsWindow)
        return;
    m_fillsWindow = on;
    Q_EMIT fillsWindowChanged();
}

void FeatureView::watch(LiveQuery *query)
{
    m_queries.emplace_back(query);
    // Takes the present state at once, as the next show or hide event may be far off.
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
    // Destroyed queries leave null pointers behind; they are dropped before the loop calls through
    // them.
    std::erase_if(m_queries, [](const QPointer<LiveQuery> &query) { return query.isNull(); });
    for (LiveQuery *query : m_queries)
        query->setAwake(awake);
}

} // namespace tessaly
