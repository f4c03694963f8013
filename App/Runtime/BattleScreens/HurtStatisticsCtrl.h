#pragma once
#include <cstdint>
#include <optional>
#include <vector>

#include "App/Config/Gen/Records.h"
#include "App/Runtime/Battle/Logic/Records/BattleRoleData.h"
#include "App/Runtime/Battle/Logic/Views/ViewEvents.h"
#include "App/Runtime/BattleModes/IBaseBattleSystem.h"
#include "Oru/Core/EventSystems/IUnregister.h"
#include "Vell/Lang/OrderedMap.h"

namespace App::Runtime::BattleScreens {

// One damage total of the statistics screen.
struct HurtItemData {
    int id = 0;
    bool IsNormalAttack = false;
    cfg::SkillCategory SkillCategory{};
    std::int64_t HurtValue = 0;
    bool IsCommonSKill = false;
};

// The damage of a battle by source: normal attacks, the hero's exclusive
// skill, the battle artifact's skill and each common skill by its super skill.
// Every hit the battle shows on a role other than the main player counts.
class HurtStatisticsCtrl final : public BattleModes::IHurtStatisticsCtrl {
public:
    static constexpr int NormalHurtID = -1;
    static constexpr int ExclusiveSkillHurtID = 0;
    static constexpr int ArtifactSkillHurtID = 1;

    // The battle artifact's record; none without an artifact in the battle.
    std::optional<Battle::ArtifactInfo> ArtifactInfo;

    ~HurtStatisticsCtrl() override { Disable(); }
    // Listens to the hits the battle shows, from its player's simulation on.
    void Init(BattleModes::IBaseBattleSystem& battle) override;
    void Disable() override;
    // The totals in the order their entries were made.
    std::vector<HurtItemData> GetHurtData() const;
    void HurtStatistics(const Battle::HurtStatisticsEvent& e);

private:
    void Add(int key, const Battle::HurtStatisticsEvent& e, bool common);

    BattleModes::IBaseBattleSystem* _battleSystem = nullptr;
    Vell::Lang::OrderedMap<int, HurtItemData> _hurtItemDatas;
    Oru::Core::EventSystems::UnregisterHandle handle_;
};

}  // namespace App::Runtime::BattleScreens
