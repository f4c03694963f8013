#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "Oru/Core/UI/UICellOf.h"
#include "Oru/Core/UI/UIViewOf.h"
#include "Vell/Async/Timer.h"
#include "Vell/Core/GameObject.h"
#include "Vell/UI/Image.h"
#include "Vell/UI/RecyclingListView.h"
#include "Vell/UI/Selectable.h"
#include "Vell/UI/Text.h"

namespace App::Runtime::Activities {

class OperationActivityModel;

// One tier of the cumulative recharge: its amount in yuan, the amount reached
// so far, its rewards and its claim.
class AccruedRechargeItemViewsHolder : public Oru::Core::UI::UICellOf<AccruedRechargeItemViewsHolder> {
public:
    ORU_WIDGET(Vell::UI::Text, Title, "Title");
    ORU_WIDGET(Vell::UI::Text, RechargeNum, "RechargeNum");
    ORU_WIDGET(Vell::Transform, RewardRoot, "Rewards");
    ORU_WIDGET(Vell::Button, ReceiveBtn, "ReceiveBtn");
    ORU_WIDGET(Vell::UI::Text, ReceiveBtnDesc, "ReceiveBtn/Text");
    ORU_WIDGET(Vell::Image, ReceiveBtnIcon, "ReceiveBtn");
    ORU_WIDGET(Vell::GameObject, AlreadyReceive, "AlreadyReceive");
    ORU_WIDGET(Vell::GameObject, RedDot, "ReceiveBtn/RedDotTip");

    // Shows the tier of that id; a tier the design data no longer has shows empty.
    void UpdateRewardInfo(std::int32_t id);
    std::int32_t TierId() const { return _tierId; }

protected:
    void OnCollected() override;

private:
    void OnReceive() const;

    std::int32_t _tierId = 0;
    OperationActivityModel* _model = nullptr;
    // Drops a grey material still loading once the cell shows another tier or state.
    std::shared_ptr<int> _grey = std::make_shared<int>(0);
};

// The tiers by id, in table order.
class AccruedRechargeRewardListAdapter
    : public Vell::Cloneable<AccruedRechargeRewardListAdapter,
                             Vell::RecyclingListAdapter<std::int32_t, AccruedRechargeItemViewsHolder>> {
protected:
    void UpdateViewsHolder(AccruedRechargeItemViewsHolder& holder, const std::int32_t& id) override;
    void Remap(const Vell::RefRemap& remap) override;
};

class AccruedRechargeViewController : public Oru::Core::UI::UIControllerOf<AccruedRechargeViewController> {
public:
    ORU_WIDGET(Vell::UI::Text, Time, "Panel/Time");
    ORU_WIDGET(Activities::AccruedRechargeRewardListAdapter, AccruedRechargeRewardListAdapter, "Panel/List");
};

// The cumulative recharge: the time left of the activity and its tiers.
class AccruedRechargeView : public Oru::Core::UI::UIViewOf<AccruedRechargeViewController> {
public:
protected:
    void OnCreate() override;
    void OnShow() override;
    void OnDestroy() override;

private:
    void Countdown();
    void RefreshList();

    OperationActivityModel* _model = nullptr;
    Vell::Timer _timer;
    std::int64_t _shownSeconds = -1;
    bool _shown = false;
    std::string _timeText;
};

}  // namespace App::Runtime::Activities
