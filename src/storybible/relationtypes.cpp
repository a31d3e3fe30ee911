/*
 * Holds the relation types with their texts and colours, and the shorter list offered as filter
 * chips. relationTypeText and relationTypeColour both look a stored value up in the one table, but
 * differ for unknown values: the text falls back to the value itself, the colour to that of
 * "other". Both static lists are built on first use and shared after that.
 */
#include "storybible/relationtypes.h"

#include "app/choicetable.h"

#include <QStringList>

namespace tessaly {
namespace {

// The types named the same in every language; they have no text key.
bool hasFixedName(const QString &type)
{
    // This list must match the table entries below whose second field is a name. A new entry of
    // that kind missing here would have its name passed to textOf as if it were a text key.
    static const QStringList fixed{QStringLiteral("sibling-disciple"), QStringLiteral("confidant"),
                                   QStringLiteral("benefactor"), QStringLiteral("nemesis"),
                                   QStringLiteral("other")};
    return fixed.contains(type);
}

} // namespace

const ChoiceTable &relationTypes()
{
    static const ChoiceTable table({
        {QStringLiteral("master-disciple"), QStringLiteral("labels.masterDisciple"),
         QColor(0xD4, 0xA8, 0x43)},
        {QStringLiteral("sibling-disciple"), QStringLiteral("師兄弟"), QColor(0xB3, 0x89, 0xFF)},
        {QStringLiteral("enemy"), QStringLiteral("labels.enemy"), QColor(0xE8, 0x5A, 0x47)},
        {QStringLiteral("lover"), QStringLiteral("labels.lover"), QColor(0xE3, 0x8A, 0xAE)},
        {QStringLiteral("friend"), QStringLiteral("labels.friend"), QColor(0x6B, 0xA3, 0xFF)},
        {QStringLiteral("rival"), QStringLiteral("labels.rival"), QColor(0x8E, 0x7C, 0xFF)},
        {QStringLiteral("family"), QStringLiteral("labels.family"), QColor(0x6E, 0xC7, 0x9A)},
        {QStringLiteral("confidant"), QStringLiteral("知己"), QColor(0x4F, 0xB6, 0xA7)},
        {QStringLiteral("benefactor"), QStringLiteral("恩人"), QColor(0xF2, 0x9F, 0x58)},
        {QStringLiteral("nemesis"), QStringLiteral("仇人"), QColor(0xC9, 0x5D, 0x63)},
        {QStringLiteral("other"), QStringLiteral("其他"), QColor(0x8C, 0x8C, 0x8C)},
    });
    return table;
}

QString relationTypeText(const QString &type)
{
    const ChoiceTable &table = relationTypes();
    const int index = table.indexOf(type);
    // Checked before choices() is indexed, since a negative index cast to size_t would lie far
    // outside the table.
    if (index < 0)
        return type;
    return hasFixedName(type) ? table.choices()[size_t(index)].textKey : table.textOf(type);
}

QColor relationTypeColour(const QString &type)
{
    // The fallback relies on the table keeping its "other" entry.
    const QColor colour = relationTypes().colourOf(type);
    return colour.isValid() ? colour : relationTypes().colourOf(kOtherRelationType);
}

const QStringList &relationFilterTypes()
{
    // Relations are matched against these by exact value, so each must be spelled as in the table
    // above.
    static const QStringList types{QStringLiteral("master-disciple"), QStringLiteral("enemy"),
                                   QStringLiteral("lover"), QStringLiteral("friend"),
                                   QStringLiteral("family")};
    return types;
}

} // namespace tessaly
