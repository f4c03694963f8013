#pragma once
#include <string>

namespace App::Runtime::Battle {

class IPool;

// A pooled logic object. The pool keeps its membership in the object itself,
// so handing out and taking back are O(1) whatever the pool's size.
class IRecycle {
public:
    virtual ~IRecycle() = default;
    virtual void Recycle() = 0;
    virtual std::string GetDebugInfo() const { return {}; }

    enum class PoolState : unsigned char { Free, Idle, Outstanding };
    // Set only by ClassObjectPool.
    PoolState poolState_ = PoolState::Free;
    IPool* poolOwner_ = nullptr;
    std::size_t poolIndex_ = 0;
};

}  // namespace App::Runtime::Battle
