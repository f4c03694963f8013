#pragma once

namespace Pinewick::Game {

// The puzzle's process-wide state; scene changes leave it as it is.
struct PowuCommon {
    static int RightStepNums;
    static bool TipsVideoFlag;
    static bool AnswerVideoFlag;
};

}  // namespace Pinewick::Game
