/*
 * Describes one player operation as a pooled record that can be reset for reuse or filled from
 * another. Neither step touches the pool bookkeeping inherited from IRecycle, which belongs to the
 * pool.
 */
#pragma once
#include <string>

#include "App/Runtime/Battle/Logic/Pool/IRecycle.h"
#include "Vell/Math/FixedVector.h"

namespace App::Runtime::Battle {

enum class OpType : int {
    OP_NONE = 0,
    OP_TOUCH_BEGIN = 1,
    OP_TOUCH_END = 2,
    OP_CAST_SKILL = 3,
    OP_PICKUP = 4,
    OP_PICK_DONE = 5,
    OP_REVIVE = 6,
    OP_BATTLE_EVENT = 7,
};

// One player operation, filed under the logic frame it acts in.
struct LocalOperData : IRecycle {
    int frameIndex = 0;
    OpType operType = OpType::OP_NONE;
    Vell::TSVector operOrient{};
    int operParam = 0;
    int operParam2 = 0;
    int operParam3 = 0;
    bool isManual = false;

    void Reset() {
        isManual = false;
        operParam = operParam2 = operParam3 = 0;
        frameIndex = 0;
        operType = OpType::OP_NONE;
    }
    void Recycle() override { Reset(); }
    std::string GetDebugInfo() const override { return "LocalOperate: " + std::to_string(frameIndex); }
    // Copies field by field because a whole assignment would also overwrite poolState_, poolOwner_
    // and poolIndex_, and this record would then claim the other one's place in the pool.
    void CopyFrom(const LocalOperData& o) {
        frameIndex = o.frameIndex;
        operType = o.operType;
        operOrient = o.operOrient;
        operParam = o.operParam;
        operParam2 = o.operParam2;
        operParam3 = o.operParam3;
        isManual = o.isManual;
    }
};

}  // namespace App::Runtime::Battle
