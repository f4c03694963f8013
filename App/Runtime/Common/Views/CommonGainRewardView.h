/*
 * Declares a popup that shows received rewards, either from a server reward message or from a
 * ready-made item list, together with the cell and list adapter that draw them. The opener fills a
 * param object, the view keeps it, and the adapter passes each item to a cell holder through
 * SetData. The controller names the prefab nodes the view works on, and the sweep-doubling step
 * runs as an asynchronous task beside the ordinary open and close hooks.
 */
#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "App/Protobuf/Server.pb.h"
#include "App/Runtime/Common/CommonGainRewardItem.h"
#include "App/Runtime/Common/Views/RewardItemCell.h"
#include "Oru/Core/UI/UICellOf.h"
#include "Oru/Core/UI/UILayer.h"
#include "Oru/Core/UI/UIViewOf.h"
#include "Vell/Anim/SkeletonGraphic.h"
#include "Vell/UI/Image.h"
#include "Vell/UI/RecyclingListView.h"
#include "Vell/UI/Selectable.h"
#include "Vell/UI/Text.h"

namespace App::Runtime::Common {

// A forward declaration is enough here because the view holds just a pointer to it.
class IPrivilegeQueries;

// The optional list lets an empty ready-made list differ from no list at all, which a plain vector
// could not express.
class CommonGainRewardParam : public Oru::Core::UI::UIViewParam {
public:
    std::shared_ptr<const ::Server::CommonReward> Reward;
    // Shown unchanged when set; Reward is then ignored.
    std::optional<std::vector<CommonGainRewardItem>> CommonGainRewardItems;
    std::function<void()> CallBack;
    bool IsShowDoubleSweepReward = false;
    std::int32_t Chapterid = 0;
};

// One reward of a gain: the step of an equipment piece and the new mark too.
class CommonGainRewardItemViewsHolder : public RewardItemCell {
public:
    CommonGainRewardItem Data;

    void OnCollected() override;
    void SetData(const CommonGainRewardItem& item);
    void OnTap() const;
};

class CommonGainRewardViewGridAdpter
    : public Vell::Cloneable<
          CommonGainRewardViewGridAdpter,
          Vell::RecyclingListAdapter<CommonGainRewardItem, CommonGainRewardItemViewsHolder>> {
protected:
    // Holders are recycled between entries, so SetData has to overwrite whatever the previous item
    // left in the cell.
    void UpdateViewsHolder(CommonGainRewardItemViewsHolder& holder,
                           const CommonGainRewardItem& item) override {
        holder.SetData(item);
    }
    void Remap(const Vell::RefRemap& remap) override;
};

class CommonGainRewardViewController : public Oru::Core::UI::UIControllerOf<CommonGainRewardViewController> {
public:
    ORU_WIDGET(CommonGainRewardViewGridAdpter, GridAdpter, "Panel/Grid");
    ORU_WIDGET(Vell::GameObject, TitleSpine, "Panel/TitleSpine");
    // Parent node of DoubleSweepBtn and WatchADCostBtn, so deactivating it takes both buttons off
    // the screen with it.
    ORU_WIDGET(Vell::GameObject, SweepDoubleRewardGme, "Panel/SweepDoubleReward");
    ORU_WIDGET(Vell::UI::Text, GoldGainTxt, "Panel/GoldGainTxt");
    ORU_WIDGET(Vell::Button, DoubleSweepBtn, "Panel/SweepDoubleReward/DoubleSweepBtn");
    ORU_WIDGET(Vell::Button, ReceivedBtn, "Panel/ReceivedBtn");
    ORU_WIDGET(Vell::Button, WatchADCostBtn, "Panel/SweepDoubleReward/WatchADCostBtn");
};

// The reward popup: what was just received, with the privilege gold line and,
// after a sweep, the bar that doubles it for an ad.
class CommonGainRewardView
    : public Oru::Core::UI::UIViewOf<CommonGainRewardViewController, CommonGainRewardParam> {
public:
    // The title's skeleton and its animation.
    static constexpr const char* kTitleSkeleton = "CommonGainRewardTitle";
    static constexpr const char* kTitleAnimation = "PGFX_107";

protected:
    void OnCreate() override;
    void OnShow() override;
    void OnClose() override;

private:
    void PlayTitle();
    // Static with a shared pointer by value: the coroutine frame then owns the view across
    // suspensions, where a member coroutine would keep a bare this.
    static Vell::Task<void> DoubleSweep(std::shared_ptr<CommonGainRewardView> self);

    std::shared_ptr<CommonGainRewardParam> _param;
    const IPrivilegeQueries* _privilegeModel = nullptr;
    std::int32_t _sweepChapterid = 0;
    Vell::Ref<Vell::SkeletonGraphic> title_;
};

}  // namespace App::Runtime::Common
