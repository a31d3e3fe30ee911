/*
 * Reads the types of relation records and gathers relations by the character they point to. The
 * leading type, the chip filter and the grouping all go through relationTypesOf, so they agree on
 * records with a types list and on those with only a single type.
 */
#include "storybible/relationgroups.h"

#include "storybible/relationtypes.h"

namespace tessaly {

QStringList relationTypesOf(const Record &relation)
{
    // An empty list still counts as a list: the relation then has no types, and its single type is
    // not consulted.
    if (relation.contains("types") && relation["types"].is_array())
        return textListField(relation, "types");
    const QString single = textField(relation, "type");
    return single.isEmpty() ? QStringList() : QStringList{single};
}

QString leadingRelationType(const Record &relation)
{
    for (const QString &type : relationTypesOf(relation))
        if (!type.isEmpty())
            return type;
    return kOtherRelationType;
}

bool relationPassesType(const Record &relation, const QString &typeFilter)
{
    return typeFilter.isEmpty() || relationTypesOf(relation).contains(typeFilter);
}

std::vector<RelationGroup> groupRelations(const std::vector<Record> &relations, const QString &typeFilter)
{
    std::vector<RelationGroup> groups;
    for (const Record &relation : relations) {
        if (!relationPassesType(relation, typeFilter))
            continue;
        const QString related = textField(relation, "relatedCharacterId");
        auto group = std::find_if(groups.begin(), groups.end(), [&related](const RelationGroup &candidate) {
            return candidate.relatedCharacterId == related;
        });
        if (group == groups.end()) {
            // push_back may move the vector's storage and invalidate the iterator, so it is taken
            // again from the end.
            groups.push_back({related, {}, {}});
            group = groups.end() - 1;
        }
        group->relations.push_back(relation);
        // The group collects every type of a passing relation, not just the filtered one: under
        // "enemy", a relation with ["enemy", "rival"] adds both.
        for (const QString &type : relationTypesOf(relation))
            if (!type.isEmpty() && !group->types.contains(type))
                group->types.append(type);
    }
    return groups;
}

} // namespace tessaly
