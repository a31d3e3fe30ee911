#pragma once

#include <QWidget>

class QVariantAnimation;

namespace tessaly {

// A small dot in the accent colour that pulses while it is shown, for a navigation entry that
// asks for attention.
class PulsingDot final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(PulsingDot)

public:
    static constexpr int diameter = 8;

    explicit PulsingDot(QWidget *parent = nullptr);

    bool isPulsing() const;

protected:
    void paintEvent(QPaintEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    QVariantAnimation *m_pulse = nullptr;
    qreal m_opacity = 1.0;
};

} // namespace tessaly
