/*
 * Builds the fixed choice tables for a book's status and category. Both go through labelled, which
 * pairs each stored value with a translation key.
 */
#include "library/bookchoices.h"

#include "app/choicetable.h"

namespace tessaly {

namespace {

// "draft" becomes the value "draft" with the text key "labels.draft" and an invalid colour,
// meaning none. Values must be Latin-1.
ChoiceTable labelled(std::initializer_list<const char *> values)
{
    std::vector<ChoiceTable::Choice> choices;
    for (const char *value : values)
        choices.push_back(
            {QString::fromLatin1(value), QStringLiteral("labels.") + QLatin1String(value), QColor()});
    return ChoiceTable(std::move(choices));
}

} // namespace

// The table is built on the first call and kept, so the returned reference stays valid.
const ChoiceTable &bookStatuses()
{
    // planning and hiatus are not offered but may be stored.
    static const ChoiceTable table = labelled({"draft", "ongoing", "completed", "planning", "hiatus"});
    return table;
}

const ChoiceTable &bookCategories()
{
    static const ChoiceTable table = labelled({"novel", "short-story", "fanfic", "essay", "script", "other"});
    return table;
}

} // namespace tessaly
