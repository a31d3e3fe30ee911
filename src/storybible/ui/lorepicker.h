#pragma once

#include "storybible/choicelistmodel.h"

#include <QComboBox>

namespace tessaly {

class ChoiceTable;

// A drop-down of stored values with their texts, such as "Unassigned" (the empty value) followed
// by the book's characters. A stored value none of the choices has is shown as it is stored, so
// opening a record never changes it.
class LorePicker final : public QComboBox
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(LorePicker)

public:
    // (value, text) in the order shown.
    using Choices = ChoiceListModel::Choices;

    explicit LorePicker(QWidget *parent = nullptr);

    // The table's values in the interface language, after the leading choices.
    static Choices fromTable(const ChoiceTable &table, Choices leading = {});

    // Replaces the choices, keeping the shown value.
    void setChoices(const Choices &choices);
    QString value() const;
    void setValue(const QString &value);

Q_SIGNALS:
    // The author chose a row.
    void valueChosen(const QString &value);

private:
    ChoiceListModel *m_model = nullptr;
};

} // namespace tessaly
