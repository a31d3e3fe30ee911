#pragma once

#include <QComboBox>

#include <utility>
#include <vector>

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
    using Choices = std::vector<std::pair<QString, QString>>;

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
    Choices m_choices;
    // The last row shows a stored value none of the choices has.
    bool m_extra = false;
};

} // namespace tessaly
