#pragma once

#include <QtGlobal>

#include <functional>

namespace tessaly {

// What a long detection tells the one waiting on it, and asks of them: how far it has come (per
// mille, rising) and whether to stop. Either may be left empty.
struct DetectionControl
{
    std::function<void(int perMille)> progressed;
    std::function<bool()> stopped;
};

// The detection's stages as shares of the whole: the work walks each stage step by step and asks
// at every step whether to go on, while only every few thousand steps reach the control.
class DetectionProgress final
{
public:
    DetectionProgress(const DetectionControl &control, int stages);

    // Starts the next stage, of the given number of steps.
    void beginStage(qint64 steps);
    // At the given step of the current stage; false once the control said stop.
    bool at(qint64 step)
    {
        if ((step & kStride) != 0 || step == 0)
            return !m_stopped;
        return report(step);
    }
    bool stopped() const { return m_stopped; }
    // Every stage walked: the whole.
    void finish();

private:
    static constexpr qint64 kStride = (1 << 16) - 1;

    bool report(qint64 step);

    const DetectionControl &m_control;
    int m_stages;
    int m_stage = -1;
    qint64 m_steps = 1;
    bool m_stopped = false;
};

} // namespace tessaly
