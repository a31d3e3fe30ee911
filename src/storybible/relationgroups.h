#pragma once

#include "store/record.h"

#include <QString>
#include <QStringList>

#include <vector>

namespace tessaly {

// A relation's types: its `types` list, or its single `type` where it has no list (an empty
// `type` gives none).
QStringList relationTypesOf(const Record &relation);
// The type a relation is drawn with: its first non-empty type, else "other".
QString leadingRelationType(const Record &relation);

// The relations of one character with one other character.
struct RelationGroup
{
    QString relatedCharacterId;
    std::vector<Record> relations; // in the order given
    QStringList types;             // distinct non-empty types, in order of first occurrence
};

// A relation passes a type chip when its types hold the chip's value; an empty chip passes all.
bool relationPassesType(const Record &relation, const QString &typeFilter);

// The relations that pass the chip, grouped by related character, groups in the order of their
// first relation. relations: one character's relations (characterRelations records) in list order.
std::vector<RelationGroup> groupRelations(const std::vector<Record> &relations,
                                          const QString &typeFilter = {});

} // namespace tessaly
