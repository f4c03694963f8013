/*
 * Turns plain tower values into what the screens show: the battle button's action and label, a
 * slot's parts, a bonus text and a countdown. The functions share no state; each result depends on
 * its arguments alone.
 */
#include "App/Runtime/Dungeons/Views/GodWarViewRules.h"

#include <fmt/format.h>

#include "App/Runtime/Common/StaticHelper.h"
#include "Oru/Core/Utils/TimeUtil.h"
#include "Vell/Lang/MathRound.h"
#include "Vell/Lang/StringFormat.h"

namespace App::Runtime::Dungeons::GodWarViews {

// The first match wins, so the order is the priority. A highest DungeonID of 4 passes the first
// test (4 - 2 = 2); 3 gives 1 and falls through, as does a null Highest.
BattleAction BattleActionOf(const TowerState& s) {
    if (!s.TodayIsChallenge && s.Highest && s.Highest->DungeonID - 2 >= 2) return BattleAction::FastChallenge;
    if (s.EnhancePoint > 0 && !s.PoolEmpty) return BattleAction::SelectEnhance;
    if (!s.PassMaxLevel) return BattleAction::Prepare;
    return BattleAction::None;
}

const char* BattleLabelOf(const TowerState& s) {
    if (!s.TodayIsChallenge) return "快速挑战";
    if (s.EnhancePoint > 0 && !s.PoolEmpty) return "选择增益";
    return s.PassMaxLevel ? "已通关" : "挑战";
}

SlotState EnhanceSlotStateOf(std::int32_t index, std::int32_t held, std::int32_t unlocked) {
    // With 2 held and 3 unlocked, index 1 is filled, 2 offers the add and 3 is locked.
    return {index < held, index >= unlocked, index >= held && index < unlocked};
}

std::string EnhanceValueText(std::int64_t total, bool percentage) {
    if (!percentage) return "+" + Common::StaticHelper::LongFormat(total);
    // Single precision first, as the bonus is summed in the battle.
    const float hundredths = static_cast<float>(total) / 100.0f;
    // A total of 1234 becomes 12.34 and reads "+12.3%".
    return Vell::Lang::StringFormat::Format(
        "+{0}%", Vell::Lang::Math::Round(hundredths, 1, Vell::Lang::MidpointRounding::ToEven));
}

void ResetTimeText(Vell::Lang::DateTime localNow, std::string& out) {
    using Oru::Core::Utils::TimeUtil;
    const Vell::Lang::DateTime next =
        TimeUtil::ToZeroOfTheDay(localNow, Vell::Lang::DateTimeKind::Local).AddDays(1);
    const Vell::Lang::TimeSpan left = next - localNow;
    char text[32];
    const auto end = fmt::format_to_n(text, sizeof text, "{:02}:{:02}:{:02}后重置", left.Hours(),
                                      left.Minutes(), left.Seconds());
    // format_to_n writes no terminating zero, so the end pointer sets the length.
    out.assign(text, end.out);
}

}  // namespace App::Runtime::Dungeons::GodWarViews
