/*
 * Merges an edit into the stored record field by field. Only fields that differ between base and
 * edited are touched, starting from a copy of stored. One unforced conflict discards the whole
 * merge, including fields that had merged cleanly.
 */
#include "app/recordrebase.h"

#include <set>
#include <string>

namespace tessaly {

namespace {

const Record *field(const Record &record, const std::string &name)
{
    const auto found = record.find(name);
    return found == record.end() ? nullptr : &*found;
}

// Two absent fields are equal, but an absent field and a present null are not.
bool same(const Record *a, const Record *b)
{
    return a == b || (a && b && *a == *b);
}

} // namespace

RebasedEdit rebaseEdit(const Record &base, const Record &edited, const Record &stored, bool force)
{
    RebasedEdit rebased{stored.is_object() ? stored : Record::object()};
    std::set<std::string> names;
    for (const Record *record : {&base, &edited})
        if (record->is_object())
            for (auto it = record->begin(); it != record->end(); ++it)
                names.insert(it.key());
    for (const std::string &name : names) {
        const Record *before = field(base, name);
        const Record *mine = field(edited, name);
        if (same(before, mine))
            continue;
        const Record *theirs = field(stored, name);
        // With base 1 and edited 2, a stored 1 or 2 passes, while a stored 3 conflicts unless
        // forced.
        if (!same(theirs, before) && !same(theirs, mine) && !force) {
            rebased.conflict = true;
            continue;
        }
        // A field missing from the edited record was removed by the edit.
        if (mine)
            rebased.record[name] = *mine;
        else
            rebased.record.erase(name);
    }
    if (rebased.conflict)
        rebased.record = stored;
    return rebased;
}

} // namespace tessaly
