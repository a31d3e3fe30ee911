/*
 * Stacks a header grid (arrow button, dot, action line) over a body widget, and opens or closes by
 * showing or hiding that body. A click on the header flips m_open through setOpen() and then emits
 * toggled(); setOpen() called by the owner emits nothing. The owner supplies the texts, the dot's
 * state and the body's widgets.
 */
#include "app/ui/collapsiblesection.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>

namespace tessaly {

namespace {

// Where the title's text starts, past the arrow.
constexpr int bodyIndent = 18;

} // namespace

// Members are initialised in the order the class declares them, so m_body must stay declared
// before m_bodyLayout, which is built on it.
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
    m_dot->setFixedSize(8, 8);
    m_action->setFlat(true);
    m_action->setCursor(Qt::PointingHandCursor);
    m_action->setStyleSheet(
        QStringLiteral("QPushButton { color: palette(link); border: none; padding: 0 2px; }"));

    // Every panel has its action on a line of its own under the title, where the panel's text
    // starts: in the same place whatever the lengths of the titles and of the column.
    m_headerRow = new QGridLayout;
    m_headerRow->setContentsMargins(0, 0, 0, 0);
    // The title's column takes all spare width, which keeps the dot at the right edge.
    m_headerRow->setColumnStretch(0, 1);
    m_headerRow->addWidget(m_header, 0, 0);
    m_headerRow->addWidget(m_dot, 0, 1);
    auto *actionRow = new QHBoxLayout;
    actionRow->setContentsMargins(bodyIndent, 0, 0, 0);
    actionRow->addWidget(m_action);
    actionRow->addStretch();
    m_headerRow->addLayout(actionRow, 1, 0, 1, 2);
    m_bodyLayout->setContentsMargins(bodyIndent, 2, 4, 8);
    m_bodyLayout->setSpacing(6);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addLayout(m_headerRow);
    layout->addWidget(m_body);

    connect(m_header, &QToolButton::clicked, this, [this] {
        setOpen(!m_open);
        Q_EMIT toggled(m_open);
    });
    connect(m_action, &QPushButton::clicked, this, &CollapsibleSection::actionClicked);
    // m_open is already false, but the arrow and the body's visibility are first set here, as is
    // the dot's colour below.
    setOpen(false);
    setHasContent(false);
}

void CollapsibleSection::setTexts(const QString &title, const QString &action)
{
    m_header->setText(title);
    m_action->setText(action);
    m_action->setVisible(!action.isEmpty());
}

void CollapsibleSection::setOpen(bool open)
{
    m_open = open;
    m_header->setArrowType(open ? Qt::DownArrow : Qt::RightArrow);
    m_body->setVisible(open);
}

void CollapsibleSection::setHasContent(bool hasContent)
{
    // The radius is half the dot's fixed 8 pixels, which makes it round; change both together.
    m_dot->setStyleSheet(hasContent ? QStringLiteral("background: #4C9A6A; border-radius: 4px;")
                                    : QStringLiteral("background: palette(mid); border-radius: 4px;"));
}

void CollapsibleSection::setBody(const QList<QWidget *> &widgets)
{
    // takeAt() only detaches an item, so the widget and its item are deleted separately. The old
    // widgets go at once: the new list must not contain one that is still in the body. Adding a
    // widget to the layout then makes it a child of m_body.
    while (QLayoutItem *old = m_bodyLayout->takeAt(0)) {
        delete old->widget();
        delete old;
    }
    for (QWidget *widget : widgets)
        m_bodyLayout->addWidget(widget);
}

} // namespace tessaly
