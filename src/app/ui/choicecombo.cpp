/*
 * Fills a combo box from a table of choices, storing each choice's value as the row's data, so
 * reading the current value needs no row arithmetic. Only showing a value has to allow for the
 * optional leading row. The table is kept by reference and must outlive the combo box.
 */
#include "app/ui/choicecombo.h"

#include "app/choicetable.h"
#include "app/i18n.h"

namespace tessaly {

ChoiceCombo::ChoiceCombo(const ChoiceTable &table, QWidget *parent)
    : QComboBox(parent)
    , m_table(table)
{
    // activated fires for the user's choice only, so clearing and refilling the rows reports
    // nothing.
    connect(this, &QComboBox::activated, this,
            [this](int row) { Q_EMIT valueChosen(itemData(row).toString()); });
    retranslate();
}

void ChoiceCombo::setNoValueRows(const QString &leadingKey, const QString &trailingKey)
{
    m_leadingKey = leadingKey;
    m_trailingKey = trailingKey;
    retranslate();
}

void ChoiceCombo::retranslate()
{
    // Read before clear(), which drops the current row and its value.
    const QString shown = value();
    clear();
    if (!m_leadingKey.isEmpty())
        addItem(translate(m_leadingKey), QString());
    for (const ChoiceTable::Choice &choice : m_table.choices())
        addItem(translate(choice.textKey), choice.value);
    if (!m_trailingKey.isEmpty())
        addItem(translate(m_trailingKey), QString());
    setValue(shown);
}

QString ChoiceCombo::value() const
{
    return currentData().toString();
}

void ChoiceCombo::setValue(const QString &value)
{
    const int row = m_table.indexOf(value);
    // With a leading row, table index 2 is row 3; without one it is row 2. An unknown value falls
    // to row 0.
    setCurrentIndex(row < 0 ? 0 : row + (m_leadingKey.isEmpty() ? 0 : 1));
}

} // namespace tessaly
