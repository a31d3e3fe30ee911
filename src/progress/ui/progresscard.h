#pragma once

#include <QFrame>

class QLabel;
class QVBoxLayout;

namespace tessaly {

// A rounded panel with a heading, drawn from the palette so it follows both themes.
class ProgressCard : public QFrame
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ProgressCard)

public:
    explicit ProgressCard(QWidget *parent = nullptr);

    void setTitle(const QString &title);
    QVBoxLayout *body() const { return m_body; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QLabel *m_title = nullptr;
    QVBoxLayout *m_body = nullptr;
};

} // namespace tessaly
