#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "App/Runtime/Common/ItemExtend.h"
#include "App/Runtime/Common/Views/CommonItemGridAdapter.h"
#include "Oru/Core/UI/UIViewOf.h"
#include "Vell/Anim/SkeletonGraphic.h"
#include "Vell/UI/Selectable.h"

namespace App::Runtime::Common {

class CommonFinalAchiveRewardViewParam : public Oru::Core::UI::UIViewParam {
public:
    std::vector<ItemExtend> RewardList;
    std::function<void()> MiddleAction;
    std::function<void()> FinalOkAction;
};

// Both achievement popups use this controller.
class CommonFinalAchiveRewardViewController
    : public Oru::Core::UI::UIControllerOf<CommonFinalAchiveRewardViewController> {
public:
    ORU_WIDGET(CommonItemGridAdapter, Adapter, "Panel/Grid");
    ORU_WIDGET(Vell::Button, OKBtn, "Panel/OKBtn");
    ORU_WIDGET(Vell::Button, DoubleBtn, "Panel/DoubleBtn");
    ORU_WIDGET(Vell::GameObject, TitleSpine, "Panel/TitleSpine");
};

// The final achievement reward: the list under a title animation; its OK
// action runs when shown and again on OK.
class CommonFinalAchiveRewardView : public Oru::Core::UI::UIViewOf<CommonFinalAchiveRewardViewController,
                                                                   CommonFinalAchiveRewardViewParam> {
public:
    static constexpr const char* kTitleSkeleton = "CommonAchiveRewardTitle";
    static constexpr const char* kTitleAnimation = "PGFX_105";
    // Fewer entries than this are centred in their row.
    static constexpr std::size_t kCentredBelow = 6;

protected:
    void OnCreate() override;
    void OnShow() override;
    void ShowList();

    std::shared_ptr<CommonFinalAchiveRewardViewParam> _param;

private:
    Vell::Ref<Vell::SkeletonGraphic> title_;
};

// An achievement reward on the way: OK runs the middle action, and the
// player may double it for an ad.
class CommonAchiveRewardView : public CommonFinalAchiveRewardView {
protected:
    void OnCreate() override;
    void OnShow() override;
};

}  // namespace App::Runtime::Common
