#pragma once

#include <QLabel>
#include <QPixmap>

class QVariantAnimation;

namespace tessaly {

// "🔥 {n} day streak". A long streak makes the badge pulse once each time it comes into view or the
// streak grows long, then it rests: nothing animates while the badge is hidden or after the pulse.
// A colour emoji is costly to draw, so the pulse fades a picture of the text taken once.
class StreakBadge final : public QLabel
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(StreakBadge)

public:
    static constexpr int pulseMs = 900;

    explicit StreakBadge(QWidget *parent = nullptr);

    void showStreak(const QString &text, bool pulses);
    bool isPulsing() const;

protected:
    void paintEvent(QPaintEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    void changeEvent(QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void pulse();
    void takePicture();

    QVariantAnimation *m_pulse = nullptr;
    QPixmap m_picture;
    bool m_pulses = false;
};

} // namespace tessaly
