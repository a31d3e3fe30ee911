#pragma once

#include <QWidget>

class QLabel;

namespace tessaly {

class PageHeader;

// Stands in for a view: its page header and an empty state, or the "Coming soon" panel for a
// view that is not enabled.
class PlaceholderView final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(PlaceholderView)

public:
    PlaceholderView(const QString &viewKey, QWidget *parent = nullptr);

private:
    void retranslate();

    QString m_viewKey;
    PageHeader *m_header = nullptr;
    QLabel *m_emptyTitle = nullptr;
    QLabel *m_emptyText = nullptr;
};

} // namespace tessaly
