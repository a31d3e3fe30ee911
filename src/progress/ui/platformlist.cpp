/*
 * Shows the platforms as a column of checkable buttons, each with labels laid out inside it.
 * showPlatforms rebuilds the rows, marks the selected one and sizes them; m_rows maps platform ids
 * to the current buttons. A click only emits platformChosen, and the owner answers by calling
 * showPlatforms with the new selection. Row heights depend on the width, so they are computed
 * again on each resize.
 */
#include "progress/ui/platformlist.h"

#include "app/i18n.h"
#include "app/ui/flowlayout.h"
#include "app/ui/stylerole.h"

#include <QButtonGroup>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QVBoxLayout>

namespace tessaly {

namespace {

// The label lies on top of the row button; with this attribute, mouse events go to the button, so
// the whole row is clickable.
QLabel *passThrough(QLabel *label)
{
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
    return label;
}

// A missing target and a target of 0 both read as no goal. Other numbers are formatted by locale,
// so 1500 becomes "1,500" in US English.
QString targetText(std::optional<qint64> target)
{
    if (!target || *target == 0)
        return translate(QStringLiteral("platformStats.noGoal"));
    return translate(QStringLiteral("platformStats.targetLine"),
                     {{QStringLiteral("target"), QLocale().toString(*target)}});
}

} // namespace

PlatformList::PlatformList(QWidget *parent)
    : ProgressCard(parent)
    , m_add(new QPushButton)
    , m_empty(new QLabel)
    , m_rowsBox(new QWidget)
    , m_rowsLayout(new QVBoxLayout(m_rowsBox))
    , m_group(new QButtonGroup(this))
{
    setObjectName(QStringLiteral("platformList"));
    m_add->setObjectName(QStringLiteral("addPlatform"));
    StyleRole::set(m_add, "primary");
    m_empty->setWordWrap(true);
    StyleRole::set(m_empty, "hint");
    m_rowsLayout->setContentsMargins(0, 0, 0, 0);
    m_rowsLayout->setSpacing(6);
    body()->addWidget(m_add);
    body()->addWidget(m_empty);
    body()->addWidget(m_rowsBox);
    body()->addStretch(1);
    connect(m_add, &QPushButton::clicked, this, &PlatformList::addRequested);
    retranslate();
}

QPushButton *PlatformList::makeRow(const ScheduledPlatform &platform, std::optional<qint64> target)
{
    auto *row = new QPushButton(m_rowsBox);
    row->setCheckable(true);
    row->setObjectName(QStringLiteral("platformRow"));
    // The button has no text of its own, so without this a screen reader would have no name for
    // the row.
    row->setAccessibleName(platform.displayName());
    auto *layout = new QVBoxLayout(row);
    layout->setContentsMargins(10, 8, 10, 8);
    layout->setSpacing(4);
    auto *name = passThrough(new QLabel(platform.displayName()));
    QFont bold = name->font();
    bold.setBold(true);
    name->setFont(bold);
    layout->addWidget(name);
    auto *goal = passThrough(new QLabel(targetText(target)));
    StyleRole::set(goal, "hint");
    layout->addWidget(goal);
    if (!platform.recurringDays.empty()) {
        auto *chips = new FlowLayout;
        for (int day : platform.recurringDays) {
            auto *chip = passThrough(new QLabel(translate(QStringLiteral("platformStats.dayChip"),
                                                          {{QStringLiteral("day"), QString::number(day)}})));
            StyleRole::set(chip, "chip");
            chips->addWidget(chip);
        }
        layout->addLayout(chips);
    }
    // Copied for the lambda, which outlives the platform reference.
    const QString id = platform.id;
    connect(row, &QPushButton::clicked, this, [this, id] { Q_EMIT platformChosen(id); });
    return row;
}

void PlatformList::showPlatforms(const std::vector<ScheduledPlatform> &platforms, const TargetOf &targetOf,
                                 const QString &selectedId)
{
    // deleteLater keeps a row alive until control returns to the event loop, so a row whose click
    // leads here is not destroyed during its own signal.
    for (QPushButton *row : std::as_const(m_rows))
        row->deleteLater();
    m_rows.clear();
    for (const ScheduledPlatform &platform : platforms) {
        QPushButton *row = makeRow(platform, targetOf(platform.id));
        m_group->addButton(row);
        m_rowsLayout->addWidget(row);
        m_rows.insert(platform.id, row);
    }
    // An unknown id gives a null pointer, and no new row is checked. setChecked does not emit
    // clicked, so marking the row does not report a choice.
    if (QPushButton *chosen = m_rows.value(selectedId))
        chosen->setChecked(true);
    m_empty->setVisible(platforms.empty());
    fitRows();
}

void PlatformList::resizeEvent(QResizeEvent *event)
{
    ProgressCard::resizeEvent(event);
    fitRows();
}

// A button's own size hint follows its text and icon, not the layout inside it, so the height that
// wrapped chips need is set as a minimum.
void PlatformList::fitRows()
{
    const int width = m_rowsBox->contentsRect().width();
    for (QPushButton *row : std::as_const(m_rows))
        row->setMinimumHeight(row->layout()->totalHeightForWidth(width));
}

void PlatformList::retranslate()
{
    setTitle(translate(QStringLiteral("platformStats.platforms")));
    m_add->setText(translate(QStringLiteral("platformStats.addPlatform")));
    m_empty->setText(translate(QStringLiteral("platformStats.noPlatforms")));
}

} // namespace tessaly
