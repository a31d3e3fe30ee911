#pragma once

#include "app/ui/featureview.h"

namespace tessaly {

class EmptyState;
class PageHeader;

// Stands in for a view not built yet: its page header and an empty state, or the "Coming soon"
// panel for a view that is not enabled.
class PlaceholderView final : public FeatureView
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(PlaceholderView)

public:
    explicit PlaceholderView(const QString &viewKey, QWidget *parent = nullptr);

private:
    void retranslate();

    QString m_viewKey;
    PageHeader *m_header = nullptr;
    EmptyState *m_empty = nullptr;
};

} // namespace tessaly
