#pragma once

#include "progress/platformfigures.h"
#include "progress/ui/progresscard.h"

#include <optional>
#include <vector>

class QLabel;
class QVBoxLayout;

namespace tessaly {

// "Latest stats" of every platform (its latest entry's views and subscribers) and the book's
// "Growth comparison" of this week against the last.
class PlatformSummary final : public ProgressCard
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(PlatformSummary)

public:
    struct Line
    {
        QString name;
        std::optional<StatEntry> latest;
    };

    explicit PlatformSummary(QWidget *parent = nullptr);

    void showFigures(const std::vector<Line> &lines, const Growth &growth);
    QString growthText() const;
    QString latestText() const;

private:
    QLabel *m_growthTitle = nullptr;
    QLabel *m_views = nullptr;
    QLabel *m_subscribers = nullptr;
    QWidget *m_lines = nullptr;
    QVBoxLayout *m_linesLayout = nullptr;
};

} // namespace tessaly
