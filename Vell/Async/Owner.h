#pragma once
#include <functional>

namespace Vell {

// Who a routine, timer or tween belongs to. The key identifies the owner for
// "stop everything of this owner" and is never dereferenced; the predicate says
// whether the owner still lives (an empty predicate: always alive). Capture a
// handle that knows about destruction (a Ref), never a raw pointer that may dangle.
struct Owner {
    const void* key = nullptr;
    std::function<bool()> alive;

    bool IsAlive() const;
};

}  // namespace Vell
