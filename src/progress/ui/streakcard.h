#pragma once

#include "progress/progressfigures.h"
#include "progress/ui/progresscard.h"

#include <vector>

class QLabel;

namespace tessaly {

// "Writing streak": a line about the current streak and the last 14 days, days with words marked.
class StreakCard final : public ProgressCard
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(StreakCard)

public:
    explicit StreakCard(QWidget *parent = nullptr);

    void showDays(int currentStreak, const std::vector<DayWords> &days);
    void retranslate();

private:
    class DayCells;

    QLabel *m_line = nullptr;
    DayCells *m_cells = nullptr;
    int m_current = 0;
};

} // namespace tessaly
