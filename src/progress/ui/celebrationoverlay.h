#pragma once

#include <QWidget>

class QVariantAnimation;

namespace tessaly {

// A short burst of confetti across the top of its parent, for a reached daily goal. It lets the
// mouse through and hides itself when done.
class CelebrationOverlay final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(CelebrationOverlay)

public:
    static constexpr int durationMs = 2200;

    explicit CelebrationOverlay(QWidget *parent);

    void play();
    bool isPlaying() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QVariantAnimation *m_animation = nullptr;
    double m_progress = 0;
};

} // namespace tessaly
