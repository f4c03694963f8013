#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "App/Runtime/BattleScreens/HurtStatisticsCtrl.h"
#include "App/Runtime/Common/Queries/BattleModeQueries.h"
#include "Oru/Core/UI/UIViewOf.h"
#include "Vell/Core/Transform.h"

namespace App::Runtime::BattleScreens {

class HurtStatisticsViewParam : public Oru::Core::UI::UIViewParam {
public:
    Common::IBaseBattleSystem* BaseBattleSystem = nullptr;
};

class HurtStatisticsViewController : public Oru::Core::UI::UIControllerOf<HurtStatisticsViewController> {
public:
    ORU_WIDGET(Vell::Transform, Content, "Panel/Content");
};

// The damage each source of the player's side has dealt so far, largest first.
class HurtStatisticsView
    : public Oru::Core::UI::UIViewOf<HurtStatisticsViewController, HurtStatisticsViewParam> {
public:
    static constexpr float kProcessWidth = 637.0f;

protected:
    void OnShow() override;
    void OnClose() override;

private:
    void FillRow(const Vell::Ref<Vell::Transform>& row, const HurtItemData& entry, std::int64_t total,
                 const HurtStatisticsCtrl* ctrl);

    std::shared_ptr<HurtStatisticsViewParam> _param;
};

// The entries with a zero row for every common skill that has not hit yet,
// largest first.
std::vector<HurtItemData> HurtRows(std::vector<HurtItemData> entries,
                                   const std::vector<BattleModes::BattleSkillInfo*>& common);
// A share of the total as the row shows it: "{0:0.#}%".
std::string HurtShareText(float share);
float HurtShare(std::int64_t value, std::int64_t total);

// Opens the damage statistics of a battle over whatever is shown.
void OpenHurtStatistics(Common::IBaseBattleSystem* battle);

}  // namespace App::Runtime::BattleScreens
