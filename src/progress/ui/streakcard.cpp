/*
 * Shows the current streak as a line of text above a painted grid of day cells.
 * StreakCard::showDays() stores the streak, hands the days to DayCells and renews the texts. In
 * DayCells the widest text sets the least cell width, which together with the widget's width gives
 * the columns, and from these the rows and the height. Painting and heightForWidth() both use
 * columnsFor(), so they wrap the days alike for the same width.
 */
#include "progress/ui/streakcard.h"

#include "app/i18n.h"
#include "progress/progressrules.h"

#include <QLabel>
#include <QLocale>
#include <QPainter>
#include <QVBoxLayout>

#include <algorithm>

namespace tessaly {

// Draws the days side by side, each with its M/D label and its words; in two rows (or more) when
// the words of a day would not fit a fourteenth of the width.
class StreakCard::DayCells final : public QWidget
{
public:
    explicit DayCells(QWidget *parent)
        : QWidget(parent)
    {
        // A narrow card wraps the cells into more rows, so the policy tells the layout that the
        // height depends on the width.
        QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
        policy.setHeightForWidth(true);
        setSizePolicy(policy);
    }

    void setDays(const std::vector<DayWords> &days)
    {
        m_days = days;
        // New texts may be wider and wrap differently, so the layout has to measure again.
        // update() is needed as well, since an unchanged size brings no repaint.
        updateGeometry();
        update();
    }

    bool hasHeightForWidth() const override { return true; }

    int heightForWidth(int width) const override
    {
        // Gaps lie only between rows: one row is 58 pixels high, two are 2 * 58 + 6 = 122.
        const int rows = rowsFor(width);
        return rows * kCellHeight + (rows - 1) * kGap;
    }

    QSize sizeHint() const override { return {cellWidthNeeded() * 7, heightForWidth(cellWidthNeeded() * 7)}; }
    QSize minimumSizeHint() const override { return {cellWidthNeeded(), kCellHeight}; }

protected:
    void paintEvent(QPaintEvent *) override
    {
        if (m_days.empty())
            return;
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const int count = int(m_days.size());
        const int columns = columnsFor(width());
        // From here on width means one cell and hides the widget's width(), hence this->width().
        const qreal width = cellWidth(this->width(), columns);
        const QColor accent = palette().color(QPalette::Highlight);
        QColor idle = palette().color(QPalette::WindowText);
        idle.setAlphaF(0.07f);
        painter.setFont(cellFont());
        for (int i = 0; i < count; ++i) {
            const DayWords &day = m_days.at(std::size_t(i));
            // Fills row by row: with 7 columns, index 8 lands in column 1 of row 1, both counted
            // from 0.
            const QRectF cell((i % columns) * (width + kGap), (i / columns) * (kCellHeight + kGap), width,
                              kCellHeight);
            const bool marked = day.words > 0;
            painter.setPen(Qt::NoPen);
            painter.setBrush(marked ? accent : idle);
            painter.drawRoundedRect(cell, 8, 8);
            painter.setPen(marked ? palette().color(QPalette::HighlightedText)
                                  : palette().color(QPalette::PlaceholderText));
            painter.drawText(cell.adjusted(0, 6, 0, -cell.height() / 2), Qt::AlignCenter,
                             ProgressRules::shortLabel(day.day));
            painter.setPen(marked ? palette().color(QPalette::HighlightedText)
                                  : palette().color(QPalette::WindowText));
            painter.drawText(cell.adjusted(0, cell.height() / 2, 0, -6), Qt::AlignCenter,
                             QLocale().toString(day.words));
        }
    }

private:
    static constexpr int kCellHeight = 58;
    static constexpr int kGap = 6;
    static constexpr int kPadding = 8;

    QFont cellFont() const
    {
        QFont small = font();
        small.setPixelSize(11);
        return small;
    }

    // The widest of the days' texts, with room either side.
    int cellWidthNeeded() const
    {
        const QFontMetrics metrics(cellFont());
        int widest = 0;
        for (const DayWords &day : m_days)
            widest = std::max({widest, metrics.horizontalAdvance(ProgressRules::shortLabel(day.day)),
                               metrics.horizontalAdvance(QLocale().toString(day.words))});
        return widest + 2 * kPadding;
    }

    // Columns have one gap fewer than their number: 300 pixels in 7 columns leave (300 - 36) / 7,
    // about 37.7 each.
    static qreal cellWidth(int width, int columns) { return (qreal(width) - kGap * (columns - 1)) / columns; }

    // Tries one row, then two and so on, and takes the first column count whose cells are wide
    // enough. The division rounds up, so 14 days give 14, 7, 5 and 4 columns for one to four rows.
    // If none fits, or there are no days, the result is 1, so callers can divide by it.
    int columnsFor(int width) const
    {
        const int count = std::max(1, int(m_days.size()));
        const int needed = cellWidthNeeded();
        for (int rows = 1; rows < count; ++rows) {
            const int columns = (count + rows - 1) / rows;
            if (cellWidth(width, columns) >= needed)
                return columns;
        }
        return 1;
    }

    int rowsFor(int width) const
    {
        const int columns = columnsFor(width);
        return std::max(1, (int(m_days.size()) + columns - 1) / columns);
    }

private:
    std::vector<DayWords> m_days;
};

StreakCard::StreakCard(QWidget *parent)
    : ProgressCard(parent)
    , m_line(new QLabel(this))
    , m_cells(new DayCells(this))
{
    m_line->setObjectName(QStringLiteral("streakLine"));
    m_line->setWordWrap(true);
    m_cells->setObjectName(QStringLiteral("streakCells"));
    body()->addWidget(m_line);
    body()->addWidget(m_cells);
    // m_current is still 0, so the card starts with the text for no running streak.
    retranslate();
}

void StreakCard::showDays(int currentStreak, const std::vector<DayWords> &days)
{
    m_current = currentStreak;
    m_cells->setDays(days);
    retranslate();
}

void StreakCard::retranslate()
{
    setTitle(translate(QStringLiteral("progress.streakTitle")));
    m_line->setText(m_current == 0 ? translate(QStringLiteral("progress.streakFresh"))
                                   : translate(QStringLiteral("progress.streakRunning"),
                                               {{QStringLiteral("n"), m_current}}));
}

} // namespace tessaly
