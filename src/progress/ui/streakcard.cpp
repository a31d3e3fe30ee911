/*
 * Shows a streak as a sentence above a strip of day cells. The card keeps the streak number so
 * that the sentence can be rebuilt in another language, while the nested widget keeps its own copy
 * of the days and paints them without child widgets. showDays feeds both parts from one call, so
 * the sentence and the cells change together.
 */
#include "progress/ui/streakcard.h"

#include "app/i18n.h"
#include "progress/progressrules.h"

#include <QLabel>
#include <QLocale>
#include <QPainter>
#include <QVBoxLayout>

namespace tessaly {

// Draws the days side by side, each with its M/D label and its words.
class StreakCard::DayCells final : public QWidget
{
public:
    using QWidget::QWidget;

    void setDays(const std::vector<DayWords> &days)
    {
        m_days = days;
        // Set with the first data, so the strip claims no height of its own before that.
        setMinimumHeight(58);
        update();
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        // Also keeps the width below from being divided by a count of zero.
        if (m_days.empty())
            return;
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const int count = int(m_days.size());
        const qreal gap = 6;
        // The gaps lie between cells, one fewer than the cells. 14 cells in 498 pixels leave 498 -
        // 78 = 420, so each is 30 wide; the second starts at 36 and the last ends at 498.
        const qreal width = (qreal(this->width()) - gap * (count - 1)) / count;
        const QColor accent = palette().color(QPalette::Highlight);
        QColor idle = palette().color(QPalette::WindowText);
        idle.setAlphaF(0.07f);
        QFont small = font();
        small.setPixelSize(11);
        painter.setFont(small);
        for (int i = 0; i < count; ++i) {
            const DayWords &day = m_days.at(std::size_t(i));
            const QRectF cell(i * (width + gap), 0, width, height());
            // One word is enough to mark a day; the amount does not change the colour.
            const bool marked = day.words > 0;
            painter.setPen(Qt::NoPen);
            painter.setBrush(marked ? accent : idle);
            painter.drawRoundedRect(cell, 8, 8);
            painter.setPen(marked ? palette().color(QPalette::HighlightedText)
                                  : palette().color(QPalette::PlaceholderText));
            // The label takes the upper half and the words the lower one. At a height of 58 that
            // is 6 to 29 for the label and 29 to 52 for the words.
            painter.drawText(cell.adjusted(0, 6, 0, -cell.height() / 2), Qt::AlignCenter,
                             ProgressRules::shortLabel(day.day));
            painter.setPen(marked ? palette().color(QPalette::HighlightedText)
                                  : palette().color(QPalette::WindowText));
            painter.drawText(cell.adjusted(0, cell.height() / 2, 0, -6), Qt::AlignCenter,
                             QLocale().toString(day.words));
        }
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
    // Gives the card its title and the sentence for a streak of zero before any days arrive.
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
    // Zero has a sentence of its own, so the text with a number is used for a streak that exists.
    m_line->setText(m_current == 0 ? translate(QStringLiteral("progress.streakFresh"))
                                   : translate(QStringLiteral("progress.streakRunning"),
                                               {{QStringLiteral("n"), m_current}}));
}

} // namespace tessaly
