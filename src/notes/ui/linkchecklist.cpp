/*
 * Keeps a list of chosen ids beside the check boxes, which are rebuilt from it whenever the
 * choices or the chosen ids differ from the last ones. A user's tick updates that list and is
 * reported through chosenChanged; the setters report nothing.
 */
#include "notes/ui/linkchecklist.h"

namespace tessaly {

LinkChecklist::LinkChecklist(QWidget *parent)
    : QListWidget(parent)
{
    setMaximumHeight(120);
    setSelectionMode(QAbstractItemView::NoSelection);
    connect(this, &QListWidget::itemChanged, this, &LinkChecklist::onItemChanged);
}

void LinkChecklist::setChoices(const std::vector<LinkChoice> &choices)
{
    if (choices == m_choices)
        return;
    m_choices = choices;
    fill();
}

void LinkChecklist::setChosen(const QStringList &ids)
{
    if (ids == m_chosen)
        return;
    m_chosen = ids;
    fill();
}

void LinkChecklist::fill()
{
    // Setting an item's data or check state emits itemChanged, which would otherwise pass for a
    // user's tick.
    m_filling = true;
    clear();
    for (const LinkChoice &choice : m_choices) {
        auto *item = new QListWidgetItem(choice.label, this);
        item->setData(Qt::UserRole, choice.id);
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
        item->setCheckState(m_chosen.contains(choice.id) ? Qt::Checked : Qt::Unchecked);
    }
    m_filling = false;
}

void LinkChecklist::onItemChanged(QListWidgetItem *item)
{
    if (m_filling)
        return;
    const QString id = item->data(Qt::UserRole).toString();
    // New ids go to the end, so the list follows the order of ticking, not of the choices.
    if (item->checkState() == Qt::Checked && !m_chosen.contains(id))
        m_chosen.append(id);
    else if (item->checkState() != Qt::Checked)
        m_chosen.removeAll(id);
    Q_EMIT chosenChanged(m_chosen);
}

} // namespace tessaly
