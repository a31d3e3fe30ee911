#pragma once

#include <QEvent>
#include <QObject>

namespace tessaly::bench {

// Counts the paint events an object receives while the counter lives, to show that one movement
// is painted once.
class PaintCounter final : public QObject
{
public:
    explicit PaintCounter(QObject *watched)
        : m_watched(watched)
    {
        m_watched->installEventFilter(this);
    }
    ~PaintCounter() override { m_watched->removeEventFilter(this); }

    int paints() const { return m_paints; }

    bool eventFilter(QObject *, QEvent *event) override
    {
        m_paints += int(event->type() == QEvent::Paint);
        return false;
    }

private:
    QObject *m_watched;
    int m_paints = 0;
};

} // namespace tessaly::bench
