#pragma once
#include <cstdint>

#include "App/Protobuf/App.pb.h"
#include "App/Runtime/Commerce/Views/StallGrid.h"
#include "App/Runtime/Common/Item.h"
#include "Oru/Core/UI/UICellOf.h"
#include "Oru/Core/UI/UIViewOf.h"
#include "Vell/UI/Image.h"
#include "Vell/UI/RecyclingListView.h"
#include "Vell/UI/Selectable.h"
#include "Vell/UI/Text.h"

namespace App::Runtime::Commerce {

class ShopModel;

class XingShangResItemViewsHolder : public Oru::Core::UI::UICellOf<XingShangResItemViewsHolder> {
public:
    ORU_WIDGET(Vell::Button, ExchangeBtn, "");
    ORU_WIDGET(Vell::UI::Text, Name, "Name");
    ORU_WIDGET(Vell::Image, QualityBg, "QualityBg");
    ORU_WIDGET(Vell::Button, ShowTipsBtn, "QualityBg");
    ORU_WIDGET(Vell::Image, Icon, "QualityBg/Icon");
    ORU_WIDGET(Vell::UI::Text, Num, "QualityBg/Num");
    ORU_WIDGET(Vell::GameObject, SSREffect, "QualityBg/SSREffect");
    ORU_WIDGET(Vell::GameObject, UREffect, "QualityBg/UREffect");
    ORU_WIDGET(Vell::RectTransform, CostRect, "CostRect");
    ORU_WIDGET(Vell::Image, CostIcon, "CostRect/CostIcon");
    ORU_WIDGET(Vell::UI::Text, CostNum, "CostRect/CostNum");
    ORU_WIDGET(Vell::GameObject, Mask, "Mask");
    ORU_WIDGET(Vell::GameObject, SellOut, "SellOut");

    ::App::XingShangResInfo ResInfo;

    void UpdateResInfo(const ::App::XingShangResInfo& model);

protected:
    void OnCollected() override;

private:
    void OnShowTips() const;
    void OnExchangeRes() const;
};

class XingShangResGridAdapter
    : public Vell::Cloneable<
          XingShangResGridAdapter,
          Vell::RecyclingListAdapter<::App::XingShangResInfo, XingShangResItemViewsHolder>> {
public:
    void SetItems(std::vector<::App::XingShangResInfo> items);

protected:
    void UpdateViewsHolder(XingShangResItemViewsHolder& holder,
                           const ::App::XingShangResInfo& item) override {
        holder.UpdateResInfo(item);
    }
    void Remap(const Vell::RefRemap& remap) override;

private:
    XingShangResParams _params;
};

class XingShangViewController : public Oru::Core::UI::UIControllerOf<XingShangViewController> {
public:
    ORU_WIDGET(Vell::Image, ResIcon, "Panel/Top/Res/ResIcon");
    ORU_WIDGET(Vell::UI::Text, ResNum, "Panel/Top/Res/ResNum");
    ORU_WIDGET(XingShangResGridAdapter, ResGridAdapter, "Panel/ResGrid");
    ORU_WIDGET(Vell::Button, RefreshBtn, "Panel/Bottom/RefreshBtn");
    ORU_WIDGET(Vell::Image, RefreshCostIcon, "Panel/Bottom/RefreshBtn/Cost/RefreshCostIcon");
    ORU_WIDGET(Vell::UI::Text, RefreshCostNum, "Panel/Bottom/RefreshBtn/Cost/RefreshCostNum");
    ORU_WIDGET(Vell::UI::Text, CanRefreshNum, "Panel/Bottom/CanRefreshNum");
};

// The shop's travelling-merchant tab: the goods of the current slot, bought with items, and the day's
// manual refreshes.
class XingShangView : public Oru::Core::UI::UIViewOf<XingShangViewController> {
protected:
    void OnCreate() override;
    void OnShow() override;
    void OnDestroy() override;

private:
    void RefreshResGroup();
    void RefreshButton();
    void OnBadgeChanged(std::int64_t count);
    void OnRefreshRes();

    ShopModel* _shopModel = nullptr;
    Common::ItemHasEvent::ValueListener _badgeListener;
};

}  // namespace App::Runtime::Commerce
