#pragma once
#include <cstdint>
#include <span>
#include <utility>
#include <vector>

#include "App/Config/Gen/Records.h"
#include "App/Config/Gen/TableClasses.h"

namespace cfg::Rules {

// What the wing unlock check counts of the player.
struct WingProgress {
    // The selected equipment set; empty when none is selected.
    struct Piece {
        TypeQuality Quality = TypeQuality::N;
        std::int32_t Star = 0;
    };
    std::vector<Piece> EquipSet;
    std::vector<std::int32_t> CheatLevels;  // one per owned cheat
    std::vector<std::int32_t> PetLevels;    // one per catalogue pet, 0 when not owned
    std::int32_t PetsOwned = 0;
    std::int32_t HighestChapter = 0;
    std::int32_t StrengthLevelSum = 0;
    std::int32_t ResonanceLevel = 0;
};

struct WingCheck {
    bool Unlockable = true;
    std::vector<std::pair<std::int64_t, std::int64_t>> Pairs;  // (current, required) in task order
};
// A task of a kind not listed here, or none at all, gives (0, 0) and never
// blocks the rank.
WingCheck CheckWingTasks(const WingCfg& rank, const WingProgress& p);

// The top of the ladder is the Id of the last row in file order.
bool WingAtTop(const Wing& table, std::int32_t highest);
// The hint shows below the top when the next rank's check holds.
bool WingHint(const Wing& table, std::int32_t highest, const WingProgress& p);

// trunc(UseSpiritItemLimitRatio x UseCount) in single precision, the worn
// id's row supplying the ratio (row 0 when nothing is worn); 0 without one.
// Below 1 or not finite it is 0; past the 32-bit range, INT32_MAX.
std::int32_t SpiritUseLimit(const Wing& table, std::int32_t wornId, const WingSpiritItemCfg& spirit);

struct SpiritUse {
    std::int32_t SpiritId = 0;
    std::int32_t Uses = 0;
};
struct OneKeySpiritUse {
    std::vector<SpiritUse> Uses;  // only spirits that use at least one
    const char* Toast = "";       // set when nothing can be used
};
// Per spirit in file order, min(held, uses left); "已达最大使用次数！" when
// every spirit is at its limit, else "道具不足！" when nothing can be used.
OneKeySpiritUse OneKeySpirits(const Wing& wings, const WingSpiritItem& spirits, std::int32_t wornId,
                              std::span<const std::pair<std::int32_t, std::int32_t>> heldAndUsed);

// The appearance screen: one entry per stage, from the first row of the
// stage whose star is at least 1, unlocked when the highest id reaches it.
struct WingStage {
    const WingCfg* Row = nullptr;
    bool Unlocked = false;
};
std::vector<WingStage> WingStages(const Wing& table, std::int32_t highest);

}  // namespace cfg::Rules
