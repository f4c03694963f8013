/*
 * Declares the screen that lists the fast-challenge rewards by floor. The controller binds a
 * recycling list and a confirm button, and the list's adapter passes one config record at a time
 * to a row holder, which draws it. The adapter works with pointers to the records rather than
 * copies of them.
 */
#pragma once
#include "App/Config/Gen/Records.h"
#include "Oru/Core/UI/UICellOf.h"
#include "Oru/Core/UI/UIViewOf.h"
#include "Vell/UI/RecyclingListView.h"
#include "Vell/UI/Selectable.h"
#include "Vell/UI/Text.h"

namespace App::Runtime::Dungeons {

// One row of the fast-challenge rewards: the floor to clear, the reached mark and the items.
class FastRewardListItemViewsHolder : public Oru::Core::UI::UICellOf<FastRewardListItemViewsHolder> {
public:
    ORU_WIDGET(Vell::GameObject, Arrive, "Views/Arrive");
    ORU_WIDGET(Vell::UI::Text, Desc, "Views/Desc");
    ORU_WIDGET(Vell::Transform, Rewards, "Views/Rewards");

    void UpdateFastReward(const cfg::GodWarFastBattleRewardCfg& r);
};

class FastBattleRewardListAdapter
    : public Vell::Cloneable<
          FastBattleRewardListAdapter,
          Vell::RecyclingListAdapter<const cfg::GodWarFastBattleRewardCfg*, FastRewardListItemViewsHolder>> {
protected:
    // UpdateFastReward takes a reference, so a null entry has to stop here. The holder's widgets
    // are then left as they are, whatever they showed before.
    void UpdateViewsHolder(FastRewardListItemViewsHolder& holder,
                           const cfg::GodWarFastBattleRewardCfg* const& item) override {
        if (item) holder.UpdateFastReward(*item);
    }
    void Remap(const Vell::RefRemap& remap) override;
};

class GodWarDungeonFastRewardViewController
    : public Oru::Core::UI::UIControllerOf<GodWarDungeonFastRewardViewController> {
public:
    ORU_WIDGET(FastBattleRewardListAdapter, RewardListAdapter, "Panel/RewardList");
    ORU_WIDGET(Vell::Button, ConfirmBtn, "Panel/ConfirmBtn");
};

// The fast challenge's rewards by cleared floor; it only shows.
class GodWarDungeonFastRewardView : public Oru::Core::UI::UIViewOf<GodWarDungeonFastRewardViewController> {
protected:
    void OnCreate() override;
    void OnShow() override;
};

}  // namespace App::Runtime::Dungeons
