#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <span>
#include <vector>

#include "App/Runtime/BattleModes/BattleModels.h"
#include "App/Runtime/BattleModes/IBattleGrowth.h"
#include "App/Runtime/Common/Queries/CheatQueries.h"
#include "Vell/Async/Task.h"

namespace App::Runtime::BattleModes {

// An owned god-war enhancement.
struct EnhanceData {
    std::int32_t Id = 0;
    std::int32_t Level = 0;
    std::int32_t Slot = 0;
    bool operator==(const EnhanceData&) const = default;
};

// The one battle model of the modes with a pre-battle preparation; it holds
// the mode whose preparation ran last.
class DungeonBattlePrepareModel : public BaseBattleModel {
public:
    std::vector<BattleCheats> OwnCheats;
    // One entry per hero-skill row: every skill at every level.
    std::vector<BattleSkillInfo> OwnSkills;
    std::int32_t CheatsPoint = 0;
    std::int32_t MaxCheatsPoint = 0;
    std::int32_t SkillStar = 0;
    std::int32_t MaxSkillStar = 0;
    std::map<int, EnhanceData> Enhances;

    void ResetData();
    // Some budget is left unspent.
    bool IsContentCostPoint() const { return CheatsPoint >= 1 || SkillStar > 0; }

    // A cheat's bonus at a level and star.
    using CheatValue = std::function<double(int id, int level, int star)>;
    // Fills OwnCheats from the owned cheats at the mode's star and restores the
    // stored selection with its cost; ids without a row or not owned are skipped.
    void RestoreCheats(std::span<const IBattleGrowth::CheatsInfoData> owned, const CheatValue& value,
                       std::int32_t star, std::span<const std::int32_t> stored, std::int32_t budget);
    // Restores the stored common skills into their rows with their cost and
    // fills OwnSkills; returns the exclusive skill's level (1 when none is
    // stored), which the mode's battle base takes before its exclusive slot is filled.
    int RestoreSkills(std::span<const std::int32_t> stored, std::int32_t budget);

    // What the prepare screen stores: the chosen cheat ids in order, and the
    // exclusive skill's id followed by every slot of row 1 and row 2.
    std::vector<int> ChosenCheatIds() const;
    std::vector<int> ChosenSkillIds();

    // A stored selection longer than this is cut: it comes from a reply.
    static constexpr std::size_t kMaxStoredPicks = 1000;

protected:
    void OnInit() override {}
};

// The owned cheats and their bonus as the cheat books give them; the battle's
// growth stand-in answers in a build without the books.
Vell::Task<std::vector<IBattleGrowth::CheatsInfoData>> OwnedBattleCheats(
    const Common::ICheatsBattleQueries* cheatsSystem, IBattleGrowth& growth);
DungeonBattlePrepareModel::CheatValue CheatValueOf(const Common::ICheatsBattleQueries* cheatsSystem,
                                                   const IBattleGrowth& growth);

}  // namespace App::Runtime::BattleModes
