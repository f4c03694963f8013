/*
 * Declares the badge shop tab as a view, its controller, a grid adapter and the cell the grid
 * recycles. The view passes server records to the adapter, and each cell then handles its own taps
 * from the copy it holds, without going back to the view.
 */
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

class HeiShiResItemViewsHolder : public Oru::Core::UI::UICellOf<HeiShiResItemViewsHolder> {
public:
    STALL_CELL_WIDGETS();

    ::App::HeiShiResInfo ResInfo;

    // Called again whenever the cell is reused, so nothing about the previous good may be relied
    // on afterwards.
    void UpdateResInfo(const ::App::HeiShiResInfo& model);

protected:
    void OnCollected() override;

private:
    void OnShowTips() const;
    void OnExchangeRes() const;
};

class HeiShiResGridAdapter
    : public StallResGrid<HeiShiResGridAdapter, ::App::HeiShiResInfo, HeiShiResItemViewsHolder> {};

class HeiShiViewController : public Oru::Core::UI::UIControllerOf<HeiShiViewController> {
public:
    ORU_WIDGET(Vell::Image, ResIcon, "Panel/Top/Res/ResIcon");
    ORU_WIDGET(Vell::UI::Text, ResNum, "Panel/Top/Res/ResNum");
    ORU_WIDGET(HeiShiResGridAdapter, ResGridAdapter, "Panel/ResGrid");
    ORU_WIDGET(Vell::Button, GetResBtn, "Panel/Top/Res/GetResBtn");
};

// The shop's black-market tab: goods bought with college badges, and the day's badge adverts.
class HeiShiView : public Oru::Core::UI::UIViewOf<HeiShiViewController> {
protected:
    void OnCreate() override;
    void OnShow() override;
    void OnDestroy() override;

private:
    void RefreshResGrid();
    void OnBadgeChanged(std::int64_t count);
    void OnGetRes();

    // Null until OnCreate sets it; the methods that read it check first.
    ShopModel* _shopModel = nullptr;
    Common::ItemHasEvent::ValueListener _badgeListener;
};

}  // namespace App::Runtime::Commerce
