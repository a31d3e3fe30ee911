/*
 * Builds a header row over a body that is shown or hidden with the open state. A click on the
 * header flips that state and then reports it, while setOpen() called from code changes it
 * silently. The action link moves between two places in the header grid, checked whenever the
 * texts or the width change. The body's widgets belong to the section and are destroyed when they
 * are replaced.
 */
#include "app/ui/collapsiblesection.h"

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>

namespace tessaly {

CollapsibleSection::CollapsibleSection(QWidget *parent)
    : QWidget(parent)
    , m_header(new QToolButton(this))
    , m_dot(new QLabel(this))
    , m_action(new QPushButton(this))
    , m_body(new QWidget(this))
    , m_bodyLayout(new QVBoxLayout(m_body))
{
    m_header->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    m_header->setAutoRaise(true);
    m_header->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    QFont bold = m_header->font();
    bold.setWeight(QFont::DemiBold);
    m_header->setFont(bold);
    // The 4px radius in setHasContent() is half this size, which makes the dot round; change them
    // together.
    m_dot->setFixedSize(8, 8);
    m_action->setFlat(true);
    m_action->setCursor(Qt::PointingHandCursor);
    m_action->setStyleSheet(
        QStringLiteral("QPushButton { color: palette(link); border: none; padding: 0 2px; }"));

    // The action may give up its width: a narrow panel moves it under the title (placeAction).
    m_action->setMinimumWidth(1);
    m_headerRow = new QGridLayout;
    m_headerRow->setContentsMargins(0, 0, 0, 0);
    m_headerRow->setColumnStretch(0, 1);
    m_headerRow->addWidget(m_header, 0, 0);
    m_headerRow->addWidget(m_dot, 0, 1);
    m_headerRow->addWidget(m_action, 0, 2);
    m_bodyLayout->setContentsMargins(18, 2, 4, 8);
    m_bodyLayout->setSpacing(6);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addLayout(m_headerRow);
    layout->addWidget(m_body);

    connect(m_header, &QToolButton::clicked, this, [this] {
        // The state changes first, so listeners receive the new value and isOpen() agrees with it.
        setOpen(!m_open);
        Q_EMIT toggled(m_open);
    });
    connect(m_action, &QPushButton::clicked, this, &CollapsibleSection::actionClicked);
    // Brings the arrow and the body's visibility in line with the initial m_open.
    setOpen(false);
    setHasContent(false);
}

void CollapsibleSection::setTexts(const QString &title, const QString &action)
{
    m_header->setText(title);
    m_action->setText(action);
    m_action->setVisible(!action.isEmpty());
    // New texts change the size hints without necessarily causing a resize, so the fit is checked
    // here too.
    placeAction();
}

void CollapsibleSection::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    placeAction();
}

void CollapsibleSection::placeAction()
{
    // The width needed on one line: a title of 120, the dot's 8, an action of 60 and two gaps of 6
    // make 200. A section 200 wide keeps the action beside the title; at 199 it moves below.
    const int beside = m_header->sizeHint().width() + m_dot->width() + m_action->sizeHint().width() +
                       2 * m_headerRow->horizontalSpacing();
    const bool fits = beside <= width();
    // The layout is touched only when the answer changes, not on each resize. m_actionBeside
    // starts true to match the cell chosen in the constructor.
    if (fits == m_actionBeside)
        return;
    m_actionBeside = fits;
    m_headerRow->removeWidget(m_action);
    if (fits)
        m_headerRow->addWidget(m_action, 0, 2);
    else
        m_headerRow->addWidget(m_action, 1, 0, 1, 3, Qt::AlignLeft);
}

void CollapsibleSection::setOpen(bool open)
{
    m_open = open;
    m_header->setArrowType(open ? Qt::DownArrow : Qt::RightArrow);
    m_body->setVisible(open);
}

void CollapsibleSection::setHasContent(bool hasContent)
{
    m_dot->setStyleSheet(hasContent ? QStringLiteral("background: #4C9A6A; border-radius: 4px;")
                                    : QStringLiteral("background: palette(mid); border-radius: 4px;"));
}

void CollapsibleSection::setBody(const QList<QWidget *> &widgets)
{
    // takeAt() returns null once the layout is empty. A layout item does not own its widget, so
    // both are deleted. This happens at once: the new list must not contain a widget of the old
    // body, and a handler of such a widget must not call this.
    while (QLayoutItem *old = m_bodyLayout->takeAt(0)) {
        delete old->widget();
        delete old;
    }
    // Adding to the layout makes m_body the widget's parent, which passes the ownership.
    for (QWidget *widget : widgets)
        m_bodyLayout->addWidget(widget);
}

} // namespace tessaly
