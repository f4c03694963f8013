#pragma once
#include <memory>
#include <string>
#include <vector>

#include "App/Runtime/BattleModes/IChapterCombat.h"
#include "App/Runtime/Common/Queries/BattleModeQueries.h"
#include "Oru/Core/UI/UICellOf.h"
#include "Oru/Core/UI/UIViewOf.h"
#include "Vell/Anim/SkeletonGraphic.h"
#include "Vell/Async/Cancellation.h"
#include "Vell/UI/Image.h"
#include "Vell/UI/RecyclingListView.h"
#include "Vell/UI/Selectable.h"
#include "Vell/UI/Text.h"

namespace App::Runtime::BattleScreens {

using BattleModes::BattleReward;

// One reward of a battle; its widgets are found once by path.
class BattleRewardItemViewsHolder : public Oru::Core::UI::UICellOf<BattleRewardItemViewsHolder> {
public:
    ORU_WIDGET(Vell::Image, QualityBg, "Views");
    ORU_WIDGET(Vell::Image, Icon, "Views/Icon");
    ORU_WIDGET(Vell::UI::Text, Num, "Views/Num");
    ORU_WIDGET(Vell::Button, ShoTipsBtn, "Views");
    ORU_WIDGET(Vell::GameObject, _stepGme, "Views/Step");
    ORU_WIDGET(Vell::UI::Text, _step, "Views/Step/Step");
    ORU_WIDGET(Vell::GameObject, _firstReward, "Views/FirstReward");
    ORU_WIDGET(Vell::GameObject, _ssrSpine, "Views/SSRSpine");
    ORU_WIDGET(Vell::GameObject, _urSpine, "Views/URSpine");
    BattleReward _reward;

    void OnCollected() override;
    void UpdateItemInfo(const BattleReward& reward);
    void OnShowTips() const;
};

class BattleResultGridAdapter
    : public Vell::Cloneable<BattleResultGridAdapter,
                             Vell::RecyclingListAdapter<BattleReward, BattleRewardItemViewsHolder>> {
protected:
    void UpdateViewsHolder(BattleRewardItemViewsHolder& holder, const BattleReward& item) override {
        holder.UpdateItemInfo(item);
    }
    void Remap(const Vell::RefRemap& remap) override;
};

// Earlier means first in the grid: first-clear, "Stick", "Gold", equipment,
// then higher quality.
bool RewardComesFirst(const BattleReward& a, const BattleReward& b);

class BattleResultViewParam : public Oru::Core::UI::UIViewParam {
public:
    std::vector<BattleReward> Reward;
    bool IsSuccess = false;
    bool IsShowTime = true;
    // Battle seconds.
    double TotalTime = 0;
    Common::IBaseBattleSystem* BattleSystem = nullptr;
    bool IsShowDoubleReward = true;
};

class BattleResultController : public Oru::Core::UI::UIControllerOf<BattleResultController> {
public:
    ORU_WIDGET(Vell::UI::Text, TotalTime, "Panel/TotalTime");
    ORU_WIDGET(BattleResultGridAdapter, BattleResultGrid, "Panel/BattleResultGrid");
    ORU_WIDGET(Vell::Button, AdGetRewardBtn, "Panel/AdGetRewardBtn");
    ORU_WIDGET(Vell::Button, WatchADCostItemBtn, "Panel/WatchADCostItemGroup/WatchADCostItemBtn");
    ORU_WIDGET(Vell::Button, GetRewardBtn, "Panel/GetRewardBtn");
    ORU_WIDGET(Vell::GameObject, WatchADCostItemGroup, "Panel/WatchADCostItemGroup");
    ORU_WIDGET(Vell::GameObject, ResultSpine, "Panel/ResultSpine");
    ORU_WIDGET(Vell::Button, EquipViewBtn, "Panel/Shortcuts/EquipViewBtn");
    ORU_WIDGET(Vell::Button, PetViewBtn, "Panel/Shortcuts/PetViewBtn");
    ORU_WIDGET(Vell::Button, HeroViewBtn, "Panel/Shortcuts/HeroViewBtn");
    ORU_WIDGET(Vell::Button, CheatsViewBtn, "Panel/Shortcuts/CheatsViewBtn");
    ORU_WIDGET(Vell::GameObject, FailTip, "Panel/FailTip");
    ORU_WIDGET(Vell::GameObject, DoubleRewardTip, "Panel/DoubleRewardTip");
    ORU_WIDGET(Vell::UI::Text, GlodGainTip, "Panel/GlodGainTip");
    ORU_WIDGET(Vell::Button, HurtBtn, "Panel/HurtBtn");
};

// The end of a battle: win or lose, the time held out, the rewards, and the
// ways back out of the battle.
class BattleResultView : public Oru::Core::UI::UIViewOf<BattleResultController, BattleResultViewParam> {
public:
    // The art of the win and lose animations.
    static constexpr const char* kResultSkeleton = "BattleResultSpine";

    ~BattleResultView() override;
    void GetReward();
    // The ad, then the double reward; the task ends with the screen.
    Vell::Task<void> DoubleGetReward();
    // Each leaves the battle, then turns the frame to its tab.
    Vell::Task<void> EquipViewBtnOnclick();
    Vell::Task<void> PetViewBtnOnclick();
    Vell::Task<void> HeroViewBtnOnclick();
    Vell::Task<void> CheatsViewBtnOnclick();
    void HurtBtnOnclick();

protected:
    void OnCreate() override;
    void OnShow() override;
    void OnDestroy() override;

private:
    static Vell::Task<void> WatchAdForDouble(std::weak_ptr<BattleResultView> weak,
                                             Vell::CancellationToken token);
    // Leaves the battle, then switches the frame to a tab.
    static Vell::Task<void> ExitToTab(Common::IBaseBattleSystem* battle, int viewType, std::string viewName);

    Common::IBaseBattleSystem* _battleSystem = nullptr;
    // Cancelled when the screen goes: an ad answered later does nothing.
    Vell::CancellationTokenSource cancel_;
};

}  // namespace App::Runtime::BattleScreens
