#pragma once

#include <QWidget>

class QLabel;

namespace tessaly {

// The lead of a view under the frame's header: one line saying what the view is for. The frame
// header already names the view, so the title is only the page's accessible name.
class PageHeader final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(PageHeader)

public:
    explicit PageHeader(QWidget *parent = nullptr);

    void setTexts(const QString &title, const QString &subtitle);

private:
    QLabel *m_subtitle = nullptr;
};

} // namespace tessaly
