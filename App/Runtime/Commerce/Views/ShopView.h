#pragma once
#include <array>
#include <cstdint>
#include <memory>

#include "App/Config/Gen/Records.h"
#include "App/Runtime/Commerce/ShopCommands.h"
#include "App/Runtime/Commerce/ShopEvents.h"
#include "App/Runtime/Common/Item.h"
#include "App/Runtime/Common/Views/ShopViewParams.h"
#include "Oru/Core/UI/UIViewOf.h"
#include "Vell/Anim/SkeletonGraphic.h"
#include "Vell/UI/Image.h"
#include "Vell/UI/LayoutGroup.h"
#include "Vell/UI/RectTransform.h"
#include "Vell/UI/Selectable.h"
#include "Vell/UI/Text.h"
#include "Vell/UI/Toggle.h"

namespace App::Runtime::Commerce {

class ShopViewController : public Oru::Core::UI::UIControllerOf<ShopViewController> {
public:
    ORU_WIDGET(Vell::Image, Bg, "Bg");
    ORU_WIDGET(Vell::RectTransform, Content, "ContentBg/Content");
};

// The shop's tab host: a background and the node the chosen tab's screen opens under. The lottery boxes'
// animations are loaded before it is built and held while it lives, so every tab plays them at once.
class ShopView : public Oru::Core::UI::UIViewOf<ShopViewController, Common::ShopViewParam> {
public:
    static constexpr std::array<const char*, 6> kPreloads = {
        "box_611_SkeletonData",  "box_612_SkeletonData", "PGFX_127_SkeletonData",
        "PGFX_128_SkeletonData", "box_613_SkeletonData", "PGFX_147_SkeletonData"};
    // A preload that never answers opens the shop without it after this many real seconds.
    static constexpr double kPreloadTimeoutSeconds = 10.0;

    static const char* TabViewName(cfg::ShopTagType type);
    static const char* TabBackground(cfg::ShopTagType type);

    void OpenViewByType(cfg::ShopTagType type);
    std::int32_t OutstandingPreloads() const { return *_outstanding; }

protected:
    Vell::Task<void> OnPreload() override;
    void OnCreate() override;
    void OnDestroy() override;

private:
    std::shared_ptr<std::int32_t> _outstanding = std::make_shared<std::int32_t>(0);
};

class ShopCommonViewController : public Oru::Core::UI::UIControllerOf<ShopCommonViewController> {
public:
    ORU_WIDGET(Vell::RectTransform, ToggleGroupRect, "Toggles");
    ORU_WIDGET(Vell::HorizontalLayoutGroup, ToggleGroupHorizontal, "Toggles");
    ORU_WIDGET(Vell::Toggle, ChouKaToggle, "Toggles/ChouKaToggle");
    ORU_WIDGET(Vell::Toggle, ResToggle, "Toggles/ResToggle");
    ORU_WIDGET(Vell::Toggle, XingShangToggle, "Toggles/XingShangToggle");
    ORU_WIDGET(Vell::Toggle, HeiShiToggle, "Toggles/HeiShiToggle");
    ORU_WIDGET(Vell::RectTransform, SelectGroupRect, "Selects");
    ORU_WIDGET(Vell::HorizontalLayoutGroup, SelectGroupHorizontal, "Selects");
    ORU_WIDGET(Vell::GameObject, ChouKaSelect, "Selects/ChouKaSelect");
    ORU_WIDGET(Vell::GameObject, ResSelect, "Selects/ResSelect");
    ORU_WIDGET(Vell::GameObject, XingShangSelect, "Selects/XingShangSelect");
    ORU_WIDGET(Vell::GameObject, HeiShiSelect, "Selects/HeiShiSelect");
    ORU_WIDGET(Vell::UI::Text, XingShangTime, "XingShangTime");
    ORU_WIDGET(Vell::GameObject, VipTrans, "VipTrans");
    ORU_WIDGET(Vell::UI::Text, VipLevel, "VipTrans/VipLevel");
    ORU_WIDGET(Vell::RectTransform, VipProgress, "VipTrans/ProgressBg/VipProgress");
    ORU_WIDGET(Vell::UI::Text, VipExp, "VipTrans/VipExp");
    ORU_WIDGET(Vell::Button, ShowVipBtn, "VipTrans/ShowVipBtn");
    // The box-opening animation; its skeleton component is added when it first plays.
    ORU_WIDGET(Vell::GameObject, BoxSkeleton, "BoxSkeleton");
    ORU_WIDGET(Vell::GameObject, Mask, "Mask");
};

// The shop's frame over the host: the four tabs, their markers, the privilege bar on the resources tab, the
// merchant's refresh hours and the box-opening animation of a multiple draw.
class ShopCommonView : public Oru::Core::UI::UIViewOf<ShopCommonViewController, Common::ShopCommonViewParam> {
public:
    // The privilege bar's full width.
    static constexpr float kVipBarWidth = 682.0f;

    void ChangeView(cfg::ShopTagType type);
    void CloseView(cfg::ShopTagType type);
    void RefreshVip();
    void RefreshXingShangTime();
    void OnShopTagChange(const ShopTagChangeEvent& e);
    void OnSuccessLottery(const SuccessMultipleLotteryEvent& e);

protected:
    void OnCreate() override;
    void OnShow() override;
    void OnClose() override;
    void OnDestroy() override;

private:
    void OnVipExp(std::int64_t);
    void EndBoxAnimation(std::shared_ptr<const ::Server::CommonReward> reward);

    ChangeShopTagCommand _changeShopTagCommand;
    Common::ItemHasEvent::ValueListener _onVipExp;
    std::int32_t _animationSerial = 0;
};

}  // namespace App::Runtime::Commerce
