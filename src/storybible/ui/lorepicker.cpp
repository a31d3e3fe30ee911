/*
 * Shows stored values as translated rows and reports a row the user picks. When a value matches no
 * row, setValue() adds it as one extra last row, and setChoices() carries the shown value over to
 * the new rows.
 */
#include "storybible/ui/lorepicker.h"

#include "app/choicetable.h"

#include <QSignalBlocker>

namespace tessaly {

namespace {

constexpr int kMinimumCharacters = 12;

} // namespace

LorePicker::LorePicker(QWidget *parent)
    : QComboBox(parent)
    , m_model(new ChoiceListModel(this))
{
    setModel(m_model);
    // Measuring every row of a 3,000-chapter list for the width would cost more than the list.
    setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    setMinimumContentsLength(kMinimumCharacters);
    // QComboBox emits activated for user choices, not for setCurrentIndex().
    connect(this, &QComboBox::activated, this, [this] { Q_EMIT valueChosen(value()); });
}

LorePicker::Choices LorePicker::fromTable(const ChoiceTable &table, Choices leading)
{
    for (const ChoiceTable::Choice &choice : table.choices())
        leading.emplace_back(choice.value, table.textOf(choice.value));
    return leading;
}

void LorePicker::setChoices(const Choices &choices)
{
    // The extra row is left out of the comparison, as it is not one of the given choices.
    if (m_model->hasExtra() ? Choices(m_model->choices().begin(), m_model->choices().end() - 1) == choices
                            : m_model->choices() == choices)
        return;
    const QString shown = value();
    const QSignalBlocker blocker(this);
    m_model->setChoices(choices);
    setValue(shown);
}

QString LorePicker::value() const
{
    return currentData().toString();
}

void LorePicker::setValue(const QString &value)
{
    const QSignalBlocker blocker(this);
    // A leftover extra must go first, or rowOf() could match it.
    m_model->clearExtra();
    int row = m_model->rowOf(value);
    if (row < 0) {
        m_model->setExtra(value);
        row = m_model->rowCount() - 1;
    }
    setCurrentIndex(row);
}

} // namespace tessaly
