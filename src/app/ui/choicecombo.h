#pragma once

#include <QComboBox>

namespace tessaly {

class ChoiceTable;

// A drop-down list over a ChoiceTable. Optional rows before and after the table's stand for "no
// value" (the desk's "— Mood" and "Clear"); each row carries its value, so rows map back without
// counting.
class ChoiceCombo final : public QComboBox
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ChoiceCombo)

public:
    ChoiceCombo(const ChoiceTable &table, QWidget *parent = nullptr);

    // Text keys of the "no value" rows before and after the table's rows; empty for none.
    void setNoValueRows(const QString &leadingKey, const QString &trailingKey);
    // Fills the rows in the interface language, keeping the shown value.
    void retranslate();
    QString value() const;
    // Shows the value's row; a value the table does not know shows the leading "no value" row
    // when there is one, else the first row.
    void setValue(const QString &value);

Q_SIGNALS:
    // The user chose a row; empty for a "no value" row.
    void valueChosen(const QString &value);

private:
    const ChoiceTable &m_table;
    QString m_leadingKey;
    QString m_trailingKey;
};

} // namespace tessaly
