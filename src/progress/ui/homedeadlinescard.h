#pragma once

#include "progress/homefigures.h"
#include "progress/ui/progresscard.h"

#include <vector>

class QLabel;
class QVBoxLayout;

namespace tessaly {

// "Upcoming deadlines": the first books with a deadline, each with its colour, its title, the
// date and the countdown.
class HomeDeadlinesCard final : public ProgressCard
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(HomeDeadlinesCard)

public:
    explicit HomeDeadlinesCard(QWidget *parent = nullptr);

    void showDeadlines(const std::vector<HomeDeadline> &deadlines);
    void retranslate();

private:
    QWidget *rowOf(const HomeDeadline &deadline);
    void rebuild();

    QLabel *m_empty = nullptr;
    QVBoxLayout *m_rows = nullptr;
    std::vector<HomeDeadline> m_deadlines;
};

} // namespace tessaly
