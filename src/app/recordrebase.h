#pragma once

#include "store/record.h"

namespace tessaly {

// An edit made on `base`, carried over to `stored`, the record as it is now. The fields the edit
// changed take the edited values; every other field takes the stored one. A field that both the
// edit and the stored record changed, to different values, is a conflict: with `force` the edit's
// value wins, else the result is marked conflicting (and its fields are those of `stored`).
struct RebasedEdit
{
    Record record;
    bool conflict = false;
};

RebasedEdit rebaseEdit(const Record &base, const Record &edited, const Record &stored, bool force = false);

} // namespace tessaly
