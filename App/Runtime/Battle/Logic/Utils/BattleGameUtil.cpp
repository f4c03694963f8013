/*
 * Normalises field names for matching and advances a stopwatch that latches once its period has
 * passed.
 */
#include "App/Runtime/Battle/Logic/Utils/BattleGameUtil.h"

#include <cctype>

#include "Vell/Core/Time.h"

namespace App::Runtime::Battle {

std::string BattleGameUtil::ChangeFieldKey(const std::string& field) {
    std::size_t b = 0;
    std::size_t e = field.size();
    while (b < e && std::isspace(static_cast<unsigned char>(field[b])) != 0) ++b;
    while (e > b && std::isspace(static_cast<unsigned char>(field[e - 1])) != 0) --e;
    std::string out = field.substr(b, e - b);
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// Time is added after the check, so the call that crosses the period still returns false. Once
// bSleep is set, each later call returns true without counting.
bool BattleTimer::HaveSleptFor(float newTime) {
    if (bSleep) return true;
    const float period = newTime > 0.0f ? newTime : fTotalTime;
    if (fRemainTime > period) {
        bSleep = true;
        return true;
    }
    fRemainTime += Vell::Time::deltaTime;
    return false;
}

}  // namespace App::Runtime::Battle
