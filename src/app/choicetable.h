#pragma once

#include <QColor>
#include <QString>

#include <vector>

namespace tessaly {

// One enumeration of stored values with the text key and colour each shows with, in the order
// lists offer them. A value the table does not know has no entry (index -1, no colour).
class ChoiceTable final
{
public:
    struct Choice
    {
        QString value;
        QString textKey;
        QColor colour; // invalid when the value has none
    };

    explicit ChoiceTable(std::vector<Choice> choices);

    const std::vector<Choice> &choices() const { return m_choices; }
    int size() const { return int(m_choices.size()); }
    int indexOf(const QString &value) const;
    // The value at a position; empty outside the table.
    QString valueAt(int index) const;
    // The text in the interface language; the value itself when the table does not know it.
    QString textOf(const QString &value) const;
    QColor colourOf(const QString &value) const;

private:
    std::vector<Choice> m_choices;
};

} // namespace tessaly
