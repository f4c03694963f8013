#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "App/Protobuf/Server.pb.h"
#include "App/Runtime/Common/CommonGainRewardItem.h"
#include "Oru/Core/UI/UIViewOf.h"
#include "Vell/Anim/SkeletonGraphic.h"
#include "Vell/UI/Image.h"
#include "Vell/UI/RecyclingListView.h"
#include "Vell/UI/Selectable.h"
#include "Vell/UI/Text.h"

namespace App::Runtime::Common {

class CommonGainRewardParam : public Oru::Core::UI::UIViewParam {
public:
    std::shared_ptr<const ::Server::CommonReward> Reward;
    // Shown unchanged when set; Reward is then ignored.
    std::optional<std::vector<CommonGainRewardItem>> CommonGainRewardItems;
    std::function<void()> CallBack;
    bool IsShowDoubleSweepReward = false;
    std::int32_t Chapterid = 0;
};

// One reward cell; its widgets are found once by path.
class CommonGainRewardItemViewsHolder : public Vell::ViewsHolder {
public:
    Vell::Ref<Vell::Button> Btn;
    Vell::Ref<Vell::Image> IconQuatilyBG;
    Vell::Ref<Vell::Image> Icon;
    Vell::Ref<Vell::UI::Text> LevelTxt;
    Vell::Ref<Vell::UI::Text> CountTxt;
    Vell::Ref<Vell::UI::Text> StarTxt;
    Vell::Ref<Vell::Image> StarImg;
    Vell::Ref<Vell::Image> SuitIcon;
    Vell::Ref<Vell::GameObject> SSRSpine;
    Vell::Ref<Vell::GameObject> URSpine;
    Vell::Ref<Vell::GameObject> Glow;
    Vell::Ref<Vell::GameObject> New;
    Vell::Ref<Vell::GameObject> Step;
    Vell::Ref<Vell::UI::Text> StepTxt;
    CommonGainRewardItem Data;

    void CollectViews() override;
    void SetData(const CommonGainRewardItem& item);
    void OnTap() const;
};

class CommonGainRewardViewGridAdpter
    : public Vell::Cloneable<
          CommonGainRewardViewGridAdpter,
          Vell::RecyclingListAdapter<CommonGainRewardItem, CommonGainRewardItemViewsHolder>> {
protected:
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
    static Vell::Task<void> DoubleSweep(std::shared_ptr<CommonGainRewardView> self);

    std::shared_ptr<CommonGainRewardParam> _param;
    std::int32_t _sweepChapterid = 0;
    Vell::Ref<Vell::SkeletonGraphic> title_;
};

}  // namespace App::Runtime::Common
