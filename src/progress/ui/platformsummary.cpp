/*
 * Shows each platform's latest figures as a list of rows, with two growth labels below it. The
 * constructor builds a fixed frame without text, and showFigures then fills in every caption, so
 * the card is blank until its first call and needs another one after a language change. Rows are
 * thrown away and rebuilt on each call, while the growth labels stay and only get new text. The
 * two text getters read back what the labels hold.
 */
#include "progress/ui/platformsummary.h"

#include "app/i18n.h"
#include "app/ui/stylerole.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QVBoxLayout>

namespace tessaly {

namespace {

// A platform without an entry gets its own wording instead of zeros, so "nothing recorded" stays
// distinct from a recorded 0.
QString figuresOf(const std::optional<StatEntry> &latest)
{
    if (!latest)
        return translate(QStringLiteral("platformStats.noEntries"));
    return translate(QStringLiteral("platformStats.latestFigures"),
                     {{QStringLiteral("views"), QLocale().toString(latest->views)},
                      {QStringLiteral("subscribers"), QLocale().toString(latest->subscribers)}});
}

// The label key is itself translated before it goes into the line, so callers pass a key, not
// display text.
QString growthLine(const char *labelKey, qint64 difference)
{
    return translate(QStringLiteral("platformStats.growthLine"),
                     {{QStringLiteral("label"), translate(QString::fromLatin1(labelKey))},
                      {QStringLiteral("difference"), PlatformFigures::signedText(difference)}});
}

} // namespace

PlatformSummary::PlatformSummary(QWidget *parent)
    : ProgressCard(parent)
    , m_growthTitle(new QLabel)
    , m_views(new QLabel)
    , m_subscribers(new QLabel)
    , m_lines(new QWidget)
    , m_linesLayout(new QVBoxLayout(m_lines))
{
    setObjectName(QStringLiteral("platformSummary"));
    m_linesLayout->setContentsMargins(0, 0, 0, 0);
    m_linesLayout->setSpacing(4);
    StyleRole::set(m_growthTitle, "sectionTitle");
    m_views->setObjectName(QStringLiteral("growthViews"));
    m_subscribers->setObjectName(QStringLiteral("growthSubscribers"));
    auto *growth = new QHBoxLayout;
    growth->addWidget(m_views);
    growth->addSpacing(16);
    growth->addWidget(m_subscribers);
    growth->addStretch(1);
    body()->addWidget(m_lines);
    body()->addSpacing(6);
    body()->addWidget(m_growthTitle);
    body()->addLayout(growth);
    body()->addStretch(1);
}

void PlatformSummary::showFigures(const std::vector<Line> &lines, const Growth &growth)
{
    setTitle(translate(QStringLiteral("platformStats.latestStats")));
    m_growthTitle->setText(translate(QStringLiteral("platformStats.growth")));
    m_views->setText(growthLine("platformStats.views", growth.views));
    m_subscribers->setText(growthLine("platformStats.subscribers", growth.subscribers));
    // takeAt hands over the layout item but leaves its widget alive, so both are deleted, the
    // widget first because it is reached through the item. Deleting a row takes its two labels
    // with it, which keeps latestText free of old rows.
    while (QLayoutItem *item = m_linesLayout->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    for (const Line &line : lines) {
        auto *row = new QWidget(m_lines);
        auto *layout = new QHBoxLayout(row);
        layout->setContentsMargins(0, 0, 0, 0);
        auto *name = new QLabel(line.name, row);
        QFont bold = name->font();
        bold.setBold(true);
        name->setFont(bold);
        layout->addWidget(name);
        layout->addStretch(1);
        auto *figures = new QLabel(figuresOf(line.latest), row);
        StyleRole::set(figures, "hint");
        layout->addWidget(figures);
        m_linesLayout->addWidget(row);
    }
}

QString PlatformSummary::growthText() const
{
    return m_views->text() + QLatin1Char('\n') + m_subscribers->text();
}

// Joins the labels in creation order, name before figures, so two platforms give four lines.
QString PlatformSummary::latestText() const
{
    QStringList texts;
    for (const QLabel *label : m_lines->findChildren<QLabel *>())
        texts << label->text();
    return texts.join(QLatin1Char('\n'));
}

} // namespace tessaly
