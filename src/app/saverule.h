#pragma once

#include <chrono>

namespace tessaly {

// When a working copy stores a pending edit by itself. Explicit: only when asked (a "Save"
// button, leaving the view, moving the selection). AfterQuiet: once the edits have paused for the
// delay. Every: at most once per delay while an edit is pending, counted from the first edit.
// Nothing is stored when nothing changed.
struct SaveRule
{
    enum class Kind { Explicit, AfterQuiet, Every };

    Kind kind = Kind::Explicit;
    std::chrono::milliseconds delay{0};

    static SaveRule explicitOnly() { return {}; }
    static SaveRule afterQuiet(std::chrono::milliseconds quiet) { return {Kind::AfterQuiet, quiet}; }
    static SaveRule every(std::chrono::milliseconds period) { return {Kind::Every, period}; }

    bool operator==(const SaveRule &) const = default;
};

} // namespace tessaly
