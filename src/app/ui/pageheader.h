#pragma once

#include <QWidget>

class QLabel;

namespace tessaly {

// The heading of a view: a small badge ("Tessaly"), a title and a subtitle.
class PageHeader final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(PageHeader)

public:
    explicit PageHeader(QWidget *parent = nullptr);

    void setTexts(const QString &title, const QString &subtitle);

private:
    QLabel *m_badge = nullptr;
    QLabel *m_title = nullptr;
    QLabel *m_subtitle = nullptr;
};

} // namespace tessaly
