/*
 * Adds up the damage of one battle by source, in a table keyed by hurt id. Init binds it to a
 * battle, seeds the fixed rows and listens on the player's event bus; each event is then sorted by
 * HurtStatistics and summed by Add. GetHurtData hands out the rows, and Disable stops listening
 * and empties the table.
 */
#include "App/Runtime/BattleScreens/HurtStatisticsCtrl.h"

#include "App/Config/Gen/TableClasses.h"
#include "App/Runtime/Battle/Logic/Core/Logic.h"
#include "App/Runtime/Battle/Logic/Role/Role.h"
#include "App/Runtime/BattleModes/IBattleGrowth.h"
#include "App/Runtime/BattleScreens/ArtifactSkill.h"
#include "App/Runtime/BattleScreens/BattleScreenHelpers.h"

namespace App::Runtime::BattleScreens {

void HurtStatisticsCtrl::Init(BattleModes::IBaseBattleSystem& battle) {
    // Drops any earlier registration first, so a repeated Init neither counts a hit twice nor
    // keeps listening to the previous battle.
    Disable();
    _battleSystem = &battle;
    _hurtItemDatas.Clear();
    // The battle's own bus (its player is in by now), so that another battle
    // in the process adds nothing here.
    if (Battle::Role* player = battle.GetPlayer(); player != nullptr && player->Logic != nullptr)
        handle_ = player->Logic->Events().Register<Battle::HurtStatisticsEvent>(
            Oru::Core::Action<const Battle::HurtStatisticsEvent&>(
                [this](const Battle::HurtStatisticsEvent& e) { HurtStatistics(e); }));
    // The default growth stands in when no such utility is registered. An empty artifact result
    // means no artifact row, and HurtStatistics then skips the artifact test.
    const auto* growth = UtilityOf<BattleModes::IBattleGrowth>();
    const BattleModes::DefaultBattleGrowth fallback;
    ArtifactInfo = (growth != nullptr ? *growth : fallback).GetCurrBattleArtifact();
    // Seeded at zero so that these sources are listed even before they deal damage.
    _hurtItemDatas.Set(NormalHurtID,
                       HurtItemData{NormalHurtID, true, cfg::SkillCategory::NORMAL_SKILL, 0, false});
    _hurtItemDatas.Set(ExclusiveSkillHurtID,
                       HurtItemData{ExclusiveSkillHurtID, false, cfg::SkillCategory::NORMAL_SKILL, 0, false});
    if (ArtifactInfo)
        _hurtItemDatas.Set(ArtifactSkillHurtID, HurtItemData{ArtifactSkillHurtID, false,
                                                             cfg::SkillCategory::NORMAL_SKILL, 0, false});
}

void HurtStatisticsCtrl::Disable() {
    if (handle_) handle_->Unregister();
    handle_.reset();
    _hurtItemDatas.Clear();
    _battleSystem = nullptr;
}

// Returns copies, so later hits do not change a list already handed out.
std::vector<HurtItemData> HurtStatisticsCtrl::GetHurtData() const {
    std::vector<HurtItemData> out;
    out.reserve(_hurtItemDatas.Count());
    for (const auto& [key, item] : _hurtItemDatas) out.push_back(item);
    return out;
}

// An existing row gains only the value and keeps the category and flags it was created with: hits
// of 30 and 12 on one key leave a single row of 42.
void HurtStatisticsCtrl::Add(int key, const Battle::HurtStatisticsEvent& e, bool common) {
    if (HurtItemData* item = _hurtItemDatas.Find(key)) {
        item->HurtValue += e.HurtValue;
        return;
    }
    _hurtItemDatas.Set(key, HurtItemData{key, key == NormalHurtID, e.SkillCategory, e.HurtValue, common});
}

// The order of the tests decides the row: the normal attack flag wins over any category, then hero
// skills, then artifact skills, and what remains goes by skill table. Other categories are not
// counted.
void HurtStatisticsCtrl::HurtStatistics(const Battle::HurtStatisticsEvent& e) {
    if (e.IsNormalAttack) {
        Add(NormalHurtID, e, false);
        return;
    }
    if (e.SkillCategory == cfg::SkillCategory::HERO_SKILL) {
        Add(ExclusiveSkillHurtID, e, false);
        return;
    }
    if (e.SkillCategory != cfg::SkillCategory::NORMAL_SKILL) return;
    const cfg::Tables* tables = Tables();
    if (tables == nullptr) return;
    if (ArtifactInfo && IsArtifactSkill(*ArtifactInfo, e.SkillId)) {
        Add(ArtifactSkillHurtID, e, false);
        return;
    }
    const cfg::Combat::FFSkillCfg* skill =
        tables->FFSkill() ? tables->FFSkill()->GetOrDefault(e.SkillId) : nullptr;
    if (skill == nullptr || skill->FFHeroSkillid_Ref == nullptr) return;
    // Skills that refer to the same SupperSkill share a row: if two skills both point to 9 and
    // deal 30 and 12, row 9 holds 42.
    Add(skill->FFHeroSkillid_Ref->SupperSkill, e, true);
}

}  // namespace App::Runtime::BattleScreens
