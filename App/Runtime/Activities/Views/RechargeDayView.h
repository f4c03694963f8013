#pragma once
#include <cstdint>
#include <memory>

#include "App/Config/Gen/Records.h"
#include "Oru/Core/UI/UICellOf.h"
#include "Oru/Core/UI/UIViewOf.h"
#include "Vell/Core/GameObject.h"
#include "Vell/UI/Image.h"
#include "Vell/UI/RecyclingListView.h"
#include "Vell/UI/Selectable.h"
#include "Vell/UI/Text.h"

namespace App::Runtime::Activities {

class ActivityRechargeDayData;

// A milestone as the player sees it: the days counted past the offset, reached, claimed.
struct RechargeDayCounts {
    std::int64_t days = 0;
    bool reached = false;
    bool claimed = false;
};
RechargeDayCounts RechargeDayCountsOf(const cfg::RechargeDayCfg& row, std::int32_t accumulatedDayCount,
                                      const ActivityRechargeDayData& data);

// One milestone of the recharge days: its days, the player's count, its rewards and its claim.
class RechargeDayViewRewardItemViewsHolder
    : public Oru::Core::UI::UICellOf<RechargeDayViewRewardItemViewsHolder> {
public:
    ORU_WIDGET(Vell::UI::Text, Title, "Title");
    ORU_WIDGET(Vell::UI::Text, RechargeNum, "RechargeNum");
    ORU_WIDGET(Vell::Transform, RewardRoot, "Rewards");
    ORU_WIDGET(Vell::Button, ReceiveBtn, "ReceiveBtn");
    ORU_WIDGET(Vell::UI::Text, ReceiveBtnDesc, "ReceiveBtn/Text");
    ORU_WIDGET(Vell::Image, ReceiveBtnIcon, "ReceiveBtn");
    ORU_WIDGET(Vell::GameObject, AlreadyReceive, "AlreadyReceive");
    ORU_WIDGET(Vell::GameObject, RedDot, "ReceiveBtn/RedDotTip");

    void UpdateItemInfo(const cfg::RechargeDayCfg* row);
    bool IsArrive() const { return isArrive; }

protected:
    void OnCollected() override;

private:
    void OnReceiveReward();

    const cfg::RechargeDayCfg* _rechargeDayCfg = nullptr;
    bool isArrive = false;
    // A grey material still loading when the cell is given a reached row is dropped.
    std::shared_ptr<int> _grey = std::make_shared<int>(0);
};

class RechargeDayViewRewardListAdapter
    : public Vell::Cloneable<
          RechargeDayViewRewardListAdapter,
          Vell::RecyclingListAdapter<const cfg::RechargeDayCfg*, RechargeDayViewRewardItemViewsHolder>> {
protected:
    void UpdateViewsHolder(RechargeDayViewRewardItemViewsHolder& holder,
                           const cfg::RechargeDayCfg* const& row) override {
        holder.UpdateItemInfo(row);
    }
    void Remap(const Vell::RefRemap& remap) override;
};

class RechargeDayViewController : public Oru::Core::UI::UIControllerOf<RechargeDayViewController> {
public:
    ORU_WIDGET(RechargeDayViewRewardListAdapter, Adapter, "Panel/List");
};

// The recharge days: every milestone of the table in table order, claimed ones kept in place.
class RechargeDayView : public Oru::Core::UI::UIViewOf<RechargeDayViewController> {
protected:
    void OnCreate() override;
    void OnShow() override;

private:
    void RefreshView();
};

}  // namespace App::Runtime::Activities
