#pragma once
#include <utility>

namespace App::Runtime::Battle {

// Puts `part` back to a new part's values, so a field added later is reset
// without a line of its own. The listed members (lists, texts) come back
// empty but keep their room: a pooled role then allocates nothing when it
// fights again.
template <class Part, class... Member>
void ResetKeepingRoom(Part& part, Member Part::*... kept) {
    Part fresh;
    (std::swap(fresh.*kept, part.*kept), ...);
    ((fresh.*kept).clear(), ...);
    part = std::move(fresh);
}

}  // namespace App::Runtime::Battle
