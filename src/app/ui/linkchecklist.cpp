/*
 * Keeps the chosen ids in a list of its own and treats the check boxes as a view of it: the
 * setters push ids into the rows, while a click on a row changes the ids and emits
 * chosenChanged(). The m_filling flag tells the two directions apart, because the list widget
 * signals itemChanged for both. Searching only hides rows and leaves the chosen ids alone.
 */
#include "app/ui/linkchecklist.h"

#include "app/searchfilter.h"

#include <QLineEdit>
#include <QListWidget>
#include <QVBoxLayout>

namespace tessaly {

namespace {

// Two passes: ids that match a choice in the order of the choices, then the rest in the order they
// had. With choices a, b, c and chosen c, x, a the result is a, c, x.
QStringList inChoiceOrder(const std::vector<LinkChoice> &choices, const QStringList &chosen)
{
    QStringList ordered;
    for (const LinkChoice &choice : choices)
        if (chosen.contains(choice.id))
            ordered.append(choice.id);
    for (const QString &id : chosen)
        if (!ordered.contains(id))
            ordered.append(id);
    return ordered;
}

} // namespace

LinkChecklist::LinkChecklist(QWidget *parent)
    : QWidget(parent)
    , m_search(new QLineEdit(this))
    , m_list(new QListWidget(this))
{
    m_search->setClearButtonEnabled(true);
    m_list->setMaximumHeight(120);
    m_list->setSelectionMode(QAbstractItemView::NoSelection);
    m_list->setUniformItemSizes(true); // one line each; thousands of rows are not measured one by one
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(4);
    layout->addWidget(m_search);
    layout->addWidget(m_list);
    connect(m_list, &QListWidget::itemChanged, this, &LinkChecklist::onItemChanged);
    connect(m_search, &QLineEdit::textChanged, this, &LinkChecklist::applySearch);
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
    // The same rows only change their marks: a book offers thousands of chapters.
    m_filling = true;
    for (int row = 0; row < m_list->count(); ++row) {
        QListWidgetItem *item = m_list->item(row);
        item->setCheckState(m_chosen.contains(item->data(Qt::UserRole).toString()) ? Qt::Checked
                                                                                   : Qt::Unchecked);
    }
    m_filling = false;
}

void LinkChecklist::setSearchPlaceholder(const QString &text)
{
    m_search->setPlaceholderText(text);
}

void LinkChecklist::fill()
{
    m_filling = true;
    m_list->clear();
    for (const LinkChoice &choice : m_choices) {
        // The item joins the list on construction, so the setters below raise itemChanged;
        // m_filling keeps those signals from changing m_chosen.
        auto *item = new QListWidgetItem(choice.label, m_list);
        item->setData(Qt::UserRole, choice.id);
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
        item->setCheckState(m_chosen.contains(choice.id) ? Qt::Checked : Qt::Unchecked);
    }
    m_filling = false;
    // New rows start out visible, so a search already typed has to be applied again.
    applySearch();
}

void LinkChecklist::applySearch()
{
    const QString query = m_search->text();
    for (int row = 0; row < m_list->count(); ++row)
        m_list->setRowHidden(row, !matchesSearch({m_list->item(row)->text()}, query));
}

void LinkChecklist::onItemChanged(QListWidgetItem *item)
{
    if (m_filling)
        return;
    const QString id = item->data(Qt::UserRole).toString();
    // The contains() test keeps an id from entering twice when a row that is already checked
    // reports some other change.
    if (item->checkState() == Qt::Checked && !m_chosen.contains(id))
        m_chosen.append(id);
    else if (item->checkState() != Qt::Checked)
        m_chosen.removeAll(id);
    if (m_choiceOrder)
        m_chosen = inChoiceOrder(m_choices, m_chosen);
    Q_EMIT chosenChanged(m_chosen);
}

} // namespace tessaly
