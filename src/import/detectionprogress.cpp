/*
 * Turns steps within a stage into one per-mille figure over equally weighted stages, and keeps a
 * stop request for good: after it no progress is reported.
 */
#include "import/detectionprogress.h"

#include <algorithm>

namespace tessaly {

DetectionProgress::DetectionProgress(const DetectionControl &control, int stages)
    : m_control(control)
    , m_stages(std::max(stages, 1))
{}

void DetectionProgress::beginStage(qint64 steps)
{
    m_stage = std::min(m_stage + 1, m_stages - 1);
    m_steps = std::max<qint64>(steps, 1);
    report(0);
}

bool DetectionProgress::report(qint64 step)
{
    if (m_control.stopped && m_control.stopped())
        m_stopped = true;
    if (m_control.progressed && !m_stopped) {
        // Step 500 of 1000 in the second of four stages gives (1 * 1000 + 500) / 4 = 375.
        const qint64 within = std::clamp<qint64>(step, 0, m_steps) * 1000 / m_steps;
        m_control.progressed(int((qint64(m_stage) * 1000 + within) / m_stages));
    }
    return !m_stopped;
}

void DetectionProgress::finish()
{
    if (m_control.progressed && !m_stopped)
        m_control.progressed(1000);
}

} // namespace tessaly
