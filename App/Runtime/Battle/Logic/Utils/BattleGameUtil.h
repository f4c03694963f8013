#pragma once
#include <string>

#include "App/Runtime/Battle/Logic/Utils/Const.h"
#include "App/Runtime/Battle/Logic/Utils/MathUtil.h"

namespace App::Runtime::Battle {

class BattleGameUtil {
public:
    // Whole logic ticks covering rawTime, as a time.
    static FP AlignLogicTime(FP rawTime) {
        FP result = FP::Zero;
        while (MathUtil::IsGTZero(rawTime)) {
            result += Const::FixedDeltaTime;
            rawTime -= Const::FixedDeltaTime;
        }
        return result;
    }
    // A field name of a run-time change record, as the changes match it:
    // without surrounding blanks, in lower case.
    static std::string ChangeFieldKey(const std::string& field);
};

// A per-frame stopwatch of the role view, on scaled frame time.
class BattleTimer {
public:
    bool bSleep = false;
    float fRemainTime = 0.0f;
    float fTotalTime = 0.0f;

    bool HaveSleptFor(float newTime);
};

}  // namespace App::Runtime::Battle
