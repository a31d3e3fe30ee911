/*
 * Shows (key, label) pairs as checkable buttons in an exclusive group. A button's id is the index
 * of its key in m_keys, so buttons and keys must be filled in step. A click goes from id to key
 * and is reported when the key changes. New chips with the same keys in the same order only
 * relabel the buttons; otherwise all are rebuilt and the choice is carried over.
 */
#include "app/ui/chipgroup.h"

#include "app/selectionrule.h"
#include "app/ui/flowlayout.h"
#include "app/ui/stylerole.h"

#include <QButtonGroup>
#include <QFontMetrics>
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
    // idClicked comes from the user's clicks and not from setChecked(), so setCurrent() stays
    // silent. Clicking the chosen chip again also arrives here, hence the comparison.
    connect(m_buttons, &QButtonGroup::idClicked, this, [this](int index) {
        const QString key = m_keys.value(index);
        if (key == m_current)
            return;
        m_current = key;
        Q_EMIT currentChanged(key);
    });
}

namespace {

// A chosen chip's label is set in a heavier weight: the chip is as wide as that label needs, so
// choosing it never cuts its text.
void fitChosenLabel(QPushButton *chip)
{
    // Polishing applies the style first, so the font and size hint measured below are the ones
    // drawn. With a hint of 70, a label 50 wide and 54 in the heavier weight, padding is 20 and
    // the minimum width 74.
    chip->ensurePolished();
    QFont chosen = chip->font();
    chosen.setWeight(QFont::DemiBold);
    const int padding = chip->sizeHint().width() - chip->fontMetrics().horizontalAdvance(chip->text());
    chip->setMinimumWidth(QFontMetrics(chosen).horizontalAdvance(chip->text()) + padding);
}

} // namespace

void ChipGroup::setChips(const Chips &chips)
{
    if (hasKeys(chips)) {
        relabel(chips);
        return;
    }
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
        m_buttons->addButton(chip, int(m_keys.size()));
        layout()->addWidget(chip);
        fitChosenLabel(chip);
        m_keys.append(key);
    }
    // Cleared first because setCurrent() leaves m_current alone when the key is not found: with no
    // chips left, the choice ends up empty instead of stale.
    const QString previous = std::exchange(m_current, QString());
    setCurrent(SelectionRule::kept(m_keys, previous));
    // The chosen chip went away: the filter it stood for is gone too.
    if (!previous.isEmpty() && m_current != previous)
        Q_EMIT currentChanged(m_current);
}

bool ChipGroup::hasKeys(const Chips &chips) const
{
    // The four-iterator form also compares lengths, so a longer, shorter or reordered list counts
    // as different keys.
    return std::equal(chips.cbegin(), chips.cend(), m_keys.cbegin(), m_keys.cend(),
                      [](const auto &chip, const QString &key) { return chip.first == key; });
}

void ChipGroup::relabel(const Chips &chips)
{
    for (qsizetype index = 0; index < chips.size(); ++index) {
        auto *chip = static_cast<QPushButton *>(m_buttons->button(int(index)));
        chip->setText(chips.at(index).second);
        fitChosenLabel(chip);
    }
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
