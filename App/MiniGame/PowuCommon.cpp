/*
 * Defines the puzzle's step count and hint flags, restored on engine reset.
 */
#include "App/MiniGame/PowuCommon.h"

#include "Vell/Core/Engine.h"

namespace Pinewick::Game {

int PowuCommon::RightStepNums = 0;
bool PowuCommon::TipsVideoFlag = true;
bool PowuCommon::AnswerVideoFlag = true;

namespace {
// Initialising this constant registers the hook; its value is never read.
const bool kHooked = [] {
    Vell::Engine::AddResetHook([] {
        PowuCommon::RightStepNums = 0;
        PowuCommon::TipsVideoFlag = true;
        PowuCommon::AnswerVideoFlag = true;
    });
    return true;
}();
}  // namespace

}  // namespace Pinewick::Game
