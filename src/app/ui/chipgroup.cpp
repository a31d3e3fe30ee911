/*
 * Keeps a row of exclusive buttons in step with a list of keys, where a button's id is its key's
 * position in the list. A click goes from id to key, becomes the current key and is reported. New
 * chips either relabel the existing buttons or rebuild them all and then restore the choice.
 */
#include "app/ui/chipgroup.h"

#include "app/selectionrule.h"
#include "app/ui/flowlayout.h"
#include "app/ui/stylerole.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QPushButton>

#include <algorithm>

namespace tessaly {

ChipGroup::ChipGroup(QWidget *parent, Flow flow)
    : QWidget(parent)
    , m_buttons(new QButtonGroup(this))
{
    if (flow == Flow::Wrap) {
        new FlowLayout(this);
    } else {
        auto *row = new QHBoxLayout(this);
        row->setContentsMargins(0, 0, 0, 0);
        row->setSpacing(6);
    }
    m_buttons->setExclusive(true);
    // idClicked comes from clicks, not from setChecked(), so setCurrent() stays silent. A click on
    // the chosen chip ends at the key comparison.
    connect(m_buttons, &QButtonGroup::idClicked, this, [this](int index) {
        const QString key = m_keys.value(index);
        if (key == m_current)
            return;
        m_current = key;
        Q_EMIT currentChanged(key);
    });
}

void ChipGroup::setChips(const Chips &chips)
{
    if (hasKeys(chips)) {
        relabel(chips);
        return;
    }
    // buttons() returns a list of its own, so removing buttons inside the loop does not disturb
    // it.
    for (QAbstractButton *button : m_buttons->buttons()) {
        m_buttons->removeButton(button);
        delete button;
    }
    m_keys.clear();
    for (const auto &[key, label] : chips) {
        auto *chip = new QPushButton(label, this);
        chip->setObjectName(QStringLiteral("filterChip"));
        StyleRole::set(chip, "filterChip");
        chip->setCheckable(true);
        chip->setCursor(Qt::PointingHandCursor);
        // The id is taken before the key is appended, so both get the same index: the first chip
        // has id 0 and its key is at 0.
        m_buttons->addButton(chip, int(m_keys.size()));
        layout()->addWidget(chip);
        m_keys.append(key);
    }
    // Cleared first because setCurrent() ignores a key it cannot find: with no chips left, the old
    // key would otherwise remain current.
    const QString previous = std::exchange(m_current, QString());
    setCurrent(SelectionRule::kept(m_keys, previous));
    // The chosen chip went away: the filter it stood for is gone too.
    if (!previous.isEmpty() && m_current != previous)
        Q_EMIT currentChanged(m_current);
}

bool ChipGroup::hasKeys(const Chips &chips) const
{
    // Order and length count as well: a, b against b, a is a different set and leads to a rebuild.
    return std::equal(chips.cbegin(), chips.cend(), m_keys.cbegin(), m_keys.cend(),
                      [](const auto &chip, const QString &key) { return chip.first == key; });
}

void ChipGroup::relabel(const Chips &chips)
{
    for (qsizetype index = 0; index < chips.size(); ++index)
        m_buttons->button(int(index))->setText(chips.at(index).second);
}

void ChipGroup::setCurrent(const QString &key)
{
    const qsizetype index = m_keys.indexOf(key);
    if (index < 0)
        return;
    m_current = key;
    m_buttons->button(int(index))->setChecked(true);
}

} // namespace tessaly
