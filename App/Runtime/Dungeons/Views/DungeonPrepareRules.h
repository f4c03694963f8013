#pragma once
#include <string>
#include <vector>

#include "App/Runtime/BattleModes/BattleModels.h"
#include "App/Runtime/BattleModes/DungeonBattlePrepareModel.h"
#include "App/Runtime/BattleScreens/BattleCheatsGrid.h"
#include "Vell/Math/Color.h"

namespace App::Runtime::BattleModes {
class IBaseBattleSystem;
}

namespace App::Runtime::Dungeons {

// One cell of the preparation's cheat grids.
struct ArtifactGungeonCheatsItem {
    // 0: shown only; 1: not chosen, a tap chooses it; 2: chosen, a tap takes it out.
    int ShowType = 0;
    BattleModes::BattleCheats Data;
    BattleModes::IBaseBattleSystem* BattleSystem = nullptr;
};

// "used/allowance" of a budget, green while some is left and red once none is.
struct PrepareProcess {
    std::string text;
    Vell::Color color;
};
PrepareProcess PrepareProcessText(int max, int left);

// Highest item quality first, then highest id; a cheat without an item row sorts as the lowest quality.
void SortPrepareCheats(std::vector<ArtifactGungeonCheatsItem>& items);
int CheatsQuality(const BattleModes::BattleCheats& cheats);

// The chosen grid, then the owned-but-not-chosen grid (kept to `quality` unless it is -1).
std::vector<ArtifactGungeonCheatsItem> ChosenCheatsItems(const std::vector<BattleModes::BattleCheats>& chosen,
                                                         int showType,
                                                         BattleModes::IBaseBattleSystem* battle);
std::vector<ArtifactGungeonCheatsItem> UnchosenCheatsItems(
    const std::vector<BattleModes::BattleCheats>& owned, const std::vector<BattleModes::BattleCheats>& chosen,
    int quality, BattleModes::IBaseBattleSystem* battle);

// The fetters the learned chosen cheats count for: active ones at the front,
// the latest counted on top; the rest after them in counting order.
std::vector<BattleScreens::BattleFetterItemModel> PrepareFetterItems(
    const std::vector<BattleModes::BattleCheats>& chosen);

// ---- skill offers ----

bool IsSuperSkillId(int id);
// The owned record of a group at a level; null when the table has none.
const BattleModes::BattleSkillInfo* OwnSkillAt(const BattleModes::DungeonBattlePrepareModel& model,
                                               int groupId, int level);
// The level one more star would give this (not super) skill.
int OfferLevel(BattleModes::DungeonBattlePrepareModel& model, const cfg::Combat::FFHeroSkillsCfg& row);
// A super skill's offer opens once both halves of its pair are at the top level, or it is chosen already.
bool SuperSkillUnlocked(BattleModes::DungeonBattlePrepareModel& model,
                        const BattleModes::BattleSkillInfo& super);

}  // namespace App::Runtime::Dungeons
