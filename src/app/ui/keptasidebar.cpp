/*
 * Turns the two button clicks into public signals and, when a working copy is set, answers them
 * itself through that copy. The bar is visible exactly while an edit is kept aside, a fact that
 * arrives from the copy's change signal or, for owners without a copy, through setKept().
 */
#include "app/ui/keptasidebar.h"

#include "app/i18n.h"
#include "app/ui/stylerole.h"
#include "app/workingcopy.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

namespace tessaly {

KeptAsideBar::KeptAsideBar(QWidget *parent)
    : QFrame(parent)
    , m_text(new QLabel(this))
    , m_restore(new QPushButton(this))
    , m_discard(new QPushButton(this))
{
    setObjectName(QStringLiteral("keptAsideBar"));
    setFrameShape(QFrame::StyledPanel);
    m_text->setWordWrap(true);
    StyleRole::set(m_restore, "primary");
    StyleRole::set(m_discard, "ghost");
    auto *layout = new QHBoxLayout(this);
    layout->addWidget(m_text, 1);
    layout->addWidget(m_restore);
    layout->addWidget(m_discard);
    connect(m_restore, &QPushButton::clicked, this, &KeptAsideBar::restoreRequested);
    connect(m_discard, &QPushButton::clicked, this, &KeptAsideBar::discardRequested);
    // With no copy set, or after the copy was destroyed (the QPointer then reads null), the click
    // only reaches the signal's outside listeners.
    connect(this, &KeptAsideBar::restoreRequested, this, [this] {
        if (m_copy)
            m_copy->restoreKeptAside();
    });
    connect(this, &KeptAsideBar::discardRequested, this, [this] {
        if (m_copy)
            m_copy->discardKeptAside();
    });
    retranslate();
    hide();
}

void KeptAsideBar::setCopy(WorkingCopy *copy)
{
    // Drops the previous copy's connection first, so a bar moved to another copy no longer reacts
    // to the old one.
    disconnect(m_changed);
    m_copy = copy;
    if (copy)
        m_changed = connect(copy, &WorkingCopy::keptAsideChanged, this, &KeptAsideBar::showState);
    showState();
}

void KeptAsideBar::showState()
{
    setKept(m_copy && m_copy->keptAside().has_value());
}

void KeptAsideBar::setKept(bool kept)
{
    setVisible(kept);
}

void KeptAsideBar::retranslate()
{
    m_text->setText(translate(QStringLiteral("common.keptAside")));
    m_restore->setText(translate(QStringLiteral("common.keptAsideRestore")));
    m_discard->setText(translate(QStringLiteral("common.keptAsideDiscard")));
}

} // namespace tessaly
