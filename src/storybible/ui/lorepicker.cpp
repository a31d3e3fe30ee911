#include "storybible/ui/lorepicker.h"

#include "app/choicetable.h"

#include <QSignalBlocker>

namespace tessaly {

LorePicker::LorePicker(QWidget *parent)
    : QComboBox(parent)
{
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
    const QString shown = value();
    m_choices = choices;
    const QSignalBlocker blocker(this);
    clear();
    m_extra = false;
    for (const auto &[choice, text] : m_choices)
        addItem(text, choice);
    setValue(shown);
}

QString LorePicker::value() const
{
    return currentData().toString();
}

void LorePicker::setValue(const QString &value)
{
    const QSignalBlocker blocker(this);
    if (m_extra) {
        removeItem(count() - 1);
        m_extra = false;
    }
    int index = findData(value);
    if (index < 0) {
        addItem(value, value);
        m_extra = true;
        index = count() - 1;
    }
    setCurrentIndex(index);
}

} // namespace tessaly
