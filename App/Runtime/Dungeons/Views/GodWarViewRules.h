#pragma once
#include <cstdint>
#include <string>

#include "App/Config/Gen/Records.h"
#include "Vell/Lang/DateTime.h"

// The tower screens' decisions, apart from their widgets so that each is
// checked on plain values.
namespace App::Runtime::Dungeons::GodWarViews {

// What the battle button does now.
enum class BattleAction { FastChallenge, SelectEnhance, Prepare, None };

struct TowerState {
    bool TodayIsChallenge = false;
    // The highest cleared level's row; none before the first clear.
    const cfg::GodWarDungeonCfg* Highest = nullptr;
    std::int32_t EnhancePoint = 0;
    bool PoolEmpty = true;
    bool PassMaxLevel = false;
};

BattleAction BattleActionOf(const TowerState& s);
// The label follows its own order: it reads "快速挑战" on every day not yet
// challenged, even when the press does something else.
const char* BattleLabelOf(const TowerState& s);

// Which parts of an enhancement slot show.
struct SlotState {
    bool Unlock = false;
    bool Lock = false;
    bool Add = false;
    bool operator==(const SlotState&) const = default;
};
SlotState EnhanceSlotStateOf(std::int32_t index, std::int32_t held, std::int32_t unlocked);

// An enhancement's total bonus: a percentage in hundredths, or a plain amount.
std::string EnhanceValueText(std::int64_t total, bool percentage);

// The time left until the next local midnight, as "03:07:09后重置"; written
// over `out`, whose storage is kept, as it is redrawn every second.
void ResetTimeText(Vell::Lang::DateTime localNow, std::string& out);

}  // namespace App::Runtime::Dungeons::GodWarViews
