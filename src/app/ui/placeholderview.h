#pragma once

#include "app/ui/featureview.h"

#include <functional>

namespace tessaly {

class EmptyState;
class PageHeader;

// Stands in for a view not built yet: its page header and an empty state, or the "Coming soon"
// panel for a view that is not enabled. What its header shows is declared at registration.
class PlaceholderView final : public FeatureView
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(PlaceholderView)

public:
    using ChipSource = std::function<std::optional<HeaderChip>()>;

    explicit PlaceholderView(const QString &viewKey, QWidget *parent = nullptr);

    // The header's chip, read again whenever headerChanged() is emitted.
    void setChipSource(ChipSource chip);

    std::optional<HeaderChip> headerChip() const override;

private:
    void retranslate();

    QString m_viewKey;
    ChipSource m_chip;
    PageHeader *m_header = nullptr;
    EmptyState *m_empty = nullptr;
};

} // namespace tessaly
