/*
 * Declares the merchant tab's three layers: the cell, the grid that fills cells, and the view with
 * its controller of bound widgets. Entries flow from the view through the grid adapter to each
 * cell's UpdateResInfo. The cell keeps its entry, so a later press knows which good it stands for.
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

class XingShangResItemViewsHolder : public Oru::Core::UI::UICellOf<XingShangResItemViewsHolder> {
public:
    // Supplies the fields DrawStallCell reads by name; the template does not compile for a cell
    // that lacks one of them.
    STALL_CELL_WIDGETS();

    ::App::XingShangResInfo ResInfo;

    // Called by StallResGrid for each cell it draws.
    void UpdateResInfo(const ::App::XingShangResInfo& model);

protected:
    void OnCollected() override;

private:
    void OnShowTips() const;
    void OnExchangeRes() const;
};

// Passes itself as the first argument because the base casts to that type when remapping
// references.
class XingShangResGridAdapter
    : public StallResGrid<XingShangResGridAdapter, ::App::XingShangResInfo, XingShangResItemViewsHolder> {};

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

    // Not owned. Null until OnCreate runs, so readers check it first.
    ShopModel* _shopModel = nullptr;
    Common::ItemHasEvent::ValueListener _badgeListener;
};

}  // namespace App::Runtime::Commerce
