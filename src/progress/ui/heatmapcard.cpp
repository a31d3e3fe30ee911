/*
 * Lays out the grid, its legend and three totals, and fills them in two steps. showFigures() sets
 * the cells and the plain numbers, stores the best day and ends in retranslate(), which writes
 * every text that depends on the language. A language change can therefore call retranslate()
 * alone. The constructor has to build all labels before its own call to it.
 */
#include "progress/ui/heatmapcard.h"

#include "app/dateformat.h"
#include "app/i18n.h"
#include "app/ui/theme.h"
#include "progress/progressfigures.h"
#include "progress/progressrules.h"
#include "progress/ui/heatmapgrid.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QVBoxLayout>

namespace tessaly {

HeatmapCard::HeatmapCard(QWidget *parent)
    : ProgressCard(parent)
    , m_grid(new HeatmapGrid(this))
{
    m_grid->setObjectName(QStringLiteral("heatmapGrid"));
    body()->addWidget(m_grid);
    body()->addWidget(legend(), 0, Qt::AlignRight);
    auto *totals = new QHBoxLayout;
    totals->setSpacing(24);
    totals->addWidget(total(m_totalCaption, m_total));
    totals->addWidget(total(m_averageCaption, m_average));
    // Created ahead of the call because total() makes only the caption and the value; a detail
    // label is merely placed, and the layout moves it into the box.
    m_bestWords = new QLabel(this);
    totals->addWidget(total(m_bestCaption, m_bestDate, m_bestWords));
    totals->addStretch(1);
    body()->addLayout(totals);
    // The names can be set only now, as the calls to total() above are what fill these pointers.
    m_total->setObjectName(QStringLiteral("totalWords"));
    m_average->setObjectName(QStringLiteral("averageWords"));
    m_bestDate->setObjectName(QStringLiteral("bestDay"));
    m_bestWords->setObjectName(QStringLiteral("bestDayWords"));
    retranslate();
}

QWidget *HeatmapCard::legend()
{
    auto *legend = new QWidget(this);
    auto *row = new QHBoxLayout(legend);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(4);
    m_less = new QLabel(legend);
    m_more = new QLabel(legend);
    row->addWidget(m_less);
    for (int level = 0; level <= 3; ++level) {
        auto *square = new QLabel(legend);
        square->setFixedSize(12, 12);
        // Pushed in rising order, so that the index of a swatch is its level in paintSwatches().
        m_swatches.push_back(square);
        row->addWidget(square);
    }
    row->addWidget(m_more);
    paintSwatches();
    return legend;
}

void HeatmapCard::paintSwatches()
{
    for (std::size_t level = 0; level < m_swatches.size(); ++level) {
        // Taken from the grid's own function, so legend and cells cannot drift apart. The alpha
        // has to go into the style sheet too, because levels 1 to 3 differ in nothing else.
        const QColor color = HeatmapGrid::levelColor(palette(), int(level));
        m_swatches[level]->setStyleSheet(
            QStringLiteral("background: %1; border-radius: 2px;").arg(color.name(QColor::HexArgb)));
    }
}

void HeatmapCard::changeEvent(QEvent *event)
{
    // The style sheets hold fixed colours and would keep the old palette, whereas the grid asks
    // for its colours at each paint.
    if (event->type() == QEvent::PaletteChange)
        paintSwatches();
    ProgressCard::changeEvent(event);
}

// The pointers are passed by reference, so the new labels land in the caller's members. All labels
// end up owned by the returned box.
QWidget *HeatmapCard::total(QLabel *&caption, QLabel *&value, QLabel *detail)
{
    auto *box = new QWidget(this);
    auto *column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(2);
    caption = new QLabel(box);
    value = new QLabel(box);
    QFont strong = Theme::interfaceFont(20);
    strong.setWeight(QFont::DemiBold);
    value->setFont(strong);
    column->addWidget(caption);
    column->addWidget(value);
    if (detail)
        column->addWidget(detail);
    return box;
}

void HeatmapCard::showFigures(const ProgressFigures &figures)
{
    m_grid->setCells(figures.heatmapCells(ProgressRules::heatmapCells));
    m_total->setText(QLocale().toString(figures.totalWords));
    m_average->setText(QLocale().toString(figures.averagePerWritingDay));
    // Kept as raw values because both best-day labels are worded anew by retranslate().
    m_bestDay = figures.bestDay.day;
    m_bestDayWords = figures.bestDay.words;
    retranslate();
}

void HeatmapCard::retranslate()
{
    setTitle(translate(QStringLiteral("progress.heatmap")));
    m_less->setText(translate(QStringLiteral("progress.less")));
    m_more->setText(translate(QStringLiteral("progress.more")));
    m_totalCaption->setText(translate(QStringLiteral("progress.totalWords")));
    m_averageCaption->setText(translate(QStringLiteral("progress.average")));
    m_bestCaption->setText(translate(QStringLiteral("progress.bestDay")));
    m_bestDate->setText(formatDate(m_bestDay, I18n::instance().language()));
    m_bestWords->setText(translate(QStringLiteral("progress.words"),
                                   {{QStringLiteral("n"), QLocale().toString(m_bestDayWords)}}));
}

} // namespace tessaly
