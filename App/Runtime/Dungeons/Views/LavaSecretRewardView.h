/*
 * Declares the reward screen in four parts: a cell that draws one reward, an adapter that binds
 * config rows to cells, a controller that holds the widgets, and a view that supplies the rows.
 * The rows travel as pointers into the config table, so nothing here owns them. The cell keeps its
 * own state between bindings, since one cell serves several rows in turn.
 */
#pragma once
#include <cstdint>

#include "App/Config/Gen/Records.h"
#include "Oru/Core/UI/UICellOf.h"
#include "Oru/Core/UI/UIViewOf.h"
#include "Vell/UI/RecyclingListView.h"
#include "Vell/UI/Selectable.h"
#include "Vell/UI/Text.h"

namespace App::Runtime::Dungeons {

class LavaSecretDungeonModel;

// One floor-milestone reward.
class LavaSecretRewardItemViewsHolder : public Oru::Core::UI::UICellOf<LavaSecretRewardItemViewsHolder> {
public:
    ORU_WIDGET(Vell::UI::Text, Desc, "Views/Desc");
    ORU_WIDGET(Vell::Transform, Rewards, "Views/Rewards");
    ORU_WIDGET(Vell::Button, ReceiveBtn, "Views/ReceiveBtn");
    ORU_WIDGET(Vell::UI::Text, ReceiveBtnDesc, "Views/ReceiveBtn/Text");
    ORU_WIDGET(Vell::GameObject, AlreadyReceive, "Views/AlreadyReceive");
    ORU_WIDGET(Vell::GameObject, RedDot, "Views/ReceiveBtn/RedDot");

    // Binds the cell to a row, replacing the former one; the row is remembered for OnReceiveReward
    // and for a late material load.
    void UpdateRewardInfo(const cfg::LavaSecretLevelRewardCfg& r);
    void OnReceiveReward();

protected:
    void OnCollected() override;

private:
    void FillRewards(const cfg::LavaSecretLevelRewardCfg& r, bool received);

    // Null until OnCollected has run; the cell's methods test it, and without it a row counts as
    // neither reached nor received.
    const LavaSecretDungeonModel* _model = nullptr;
    const cfg::LavaSecretLevelRewardCfg* _cfg = nullptr;
    // The grey material arrives later; a row rebound meanwhile keeps its own look.
    std::uint32_t _lookSerial = 0;
};

class LavaSecretRewardListAdapter
    : public Vell::Cloneable<
          LavaSecretRewardListAdapter,
          Vell::RecyclingListAdapter<const cfg::LavaSecretLevelRewardCfg*, LavaSecretRewardItemViewsHolder>> {
protected:
    void UpdateViewsHolder(LavaSecretRewardItemViewsHolder& holder,
                           const cfg::LavaSecretLevelRewardCfg* const& item) override {
        // A null entry leaves the cell as it was.
        if (item) holder.UpdateRewardInfo(*item);
    }
    void Remap(const Vell::RefRemap& remap) override;
};

class LavaSecretRewardViewController : public Oru::Core::UI::UIControllerOf<LavaSecretRewardViewController> {
public:
    ORU_WIDGET(Vell::Button, ConfirmBtn, "Panel/ConfirmBtn");
    ORU_WIDGET(LavaSecretRewardListAdapter, RewardListAdapter, "Panel/RewardList");
};

// The floor-milestone rewards, each claimed once its floor is passed.
class LavaSecretRewardView : public Oru::Core::UI::UIViewOf<LavaSecretRewardViewController> {
protected:
    void OnCreate() override;
    void OnShow() override;

private:
    // Rebuilds the whole list; used on show and after a claim.
    void Refresh();
};

}  // namespace App::Runtime::Dungeons
