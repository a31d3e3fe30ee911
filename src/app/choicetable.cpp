/*
 * Looks up stored values by a linear search in table order, which indexOf does for the text and
 * colour lookups as well.
 */
#include "app/choicetable.h"

#include "app/i18n.h"

#include <algorithm>

namespace tessaly {

ChoiceTable::ChoiceTable(std::vector<Choice> choices)
    : m_choices(std::move(choices))
{}

int ChoiceTable::indexOf(const QString &value) const
{
    // The comparison is exact and case-sensitive; with duplicate values the first entry wins.
    const auto found = std::find_if(m_choices.begin(), m_choices.end(),
                                    [&value](const Choice &choice) { return choice.value == value; });
    return found == m_choices.end() ? -1 : int(found - m_choices.begin());
}

QString ChoiceTable::valueAt(int index) const
{
    // The range check comes before the cast, since -1 would turn into a huge size_t.
    return index >= 0 && index < size() ? m_choices[size_t(index)].value : QString();
}

QString ChoiceTable::textOf(const QString &value) const
{
    const int index = indexOf(value);
    // Translated on each call, so the text follows a change of language.
    return index < 0 ? value : translate(m_choices[size_t(index)].textKey);
}

QColor ChoiceTable::colourOf(const QString &value) const
{
    const int index = indexOf(value);
    return index < 0 ? QColor() : m_choices[size_t(index)].colour;
}

} // namespace tessaly
