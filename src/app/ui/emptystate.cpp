/*
 * Stacks a title, a help text and a button in a centred column, and hides whichever part has no
 * text. The owner sets texts and button separately, and a click on the button is passed on as a
 * signal.
 */
#include "app/ui/emptystate.h"

#include "app/ui/stylerole.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace tessaly {

EmptyState::EmptyState(QWidget *parent)
    : QFrame(parent)
    , m_title(new QLabel(this))
    , m_text(new QLabel(this))
    , m_action(new QPushButton(this))
{
    StyleRole::set(this, "emptyState");
    StyleRole::set(m_title, "emptyTitle");
    StyleRole::set(m_text, "emptyText");
    m_text->setWordWrap(true);
    m_text->setAlignment(Qt::AlignHCenter);
    StyleRole::set(m_action, "primary");
    // Stays hidden until setAction() brings a label, so an owner without an action need not call
    // it.
    m_action->hide();
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(32, 40, 32, 40);
    layout->setSpacing(6);
    layout->addWidget(m_title, 0, Qt::AlignHCenter);
    // The whole width, so that a long line wraps instead of being cut.
    layout->addWidget(m_text);
    layout->addSpacing(8);
    layout->addWidget(m_action, 0, Qt::AlignHCenter);
    connect(m_action, &QPushButton::clicked, this, &EmptyState::actionTriggered);
}

void EmptyState::setTexts(const QString &title, const QString &text)
{
    m_title->setText(title);
    // A hidden label takes no room in the layout, so the remaining parts close up.
    m_title->setVisible(!title.isEmpty());
    m_text->setText(text);
    m_text->setVisible(!text.isEmpty());
}

void EmptyState::setAction(const QString &label)
{
    m_action->setText(label);
    // Can be called again at any time: a new label shows the button, an empty one takes it away.
    m_action->setVisible(!label.isEmpty());
}

QString EmptyState::title() const
{
    return m_title->text();
}

} // namespace tessaly
