/*
 * Declares the daily reward screen and its exchange shop, each as a controller with widget paths
 * and a view that draws from the activity model. The shop's grid is built from three further
 * types: an entry with the data of one cell, a holder that draws it, and an adapter that brings
 * the two together.
 */
#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "Oru/Core/UI/UICellOf.h"
#include "Oru/Core/UI/UIViewOf.h"
#include "Vell/Async/Timer.h"
#include "Vell/Core/GameObject.h"
#include "Vell/Render/Material.h"
#include "Vell/UI/Image.h"
#include "Vell/UI/RecyclingListView.h"
#include "Vell/UI/Selectable.h"
#include "Vell/UI/Text.h"

namespace App::Runtime::Activities {

class OperationActivityModel;
class OperationActivitySystem;
struct OperationActivityResultEvent;

class CuriosaViewController : public Oru::Core::UI::UIControllerOf<CuriosaViewController> {
public:
    ORU_WIDGET(Vell::Transform, RewardItemsRoot, "Panel/RewardItemsRoot");
    ORU_WIDGET(Vell::Button, ReceiveBtn, "Panel/ReceiveBtn");
    // Same path as ReceiveBtn: this is the image on the button's own node, so greying it greys the
    // button itself.
    ORU_WIDGET(Vell::Image, ReceiveBtnIcon, "Panel/ReceiveBtn");
    ORU_WIDGET(Vell::UI::Text, ReceiveBtnTxt, "Panel/ReceiveBtn/Text");
    ORU_WIDGET(Vell::Button, ExchangeBtn, "Panel/ExchangeBtn");
    ORU_WIDGET(Vell::UI::Text, Time, "Panel/Time");
};

// The curiosa's daily rewards: the sequence with the claimed days marked and
// today's lit, the claim, the way to the exchange shop and the time left.
class CuriosaView : public Oru::Core::UI::UIViewOf<CuriosaViewController> {
protected:
    void OnCreate() override;
    void OnShow() override;
    void OnDestroy() override;

private:
    void RefreshView();
    void ApplyView(const Vell::Ref<Vell::Material>& material);
    void ShowTime();
    void ReceiveBtnOnclick();
    void ExchangeBtnOnclick();

    OperationActivitySystem* _system = nullptr;
    OperationActivityModel* _model = nullptr;
    // Drives ShowTime on its updates and loops until OnDestroy cancels it.
    Vell::Timer _timer;
    // The count last written to the text. -1 means nothing has been written yet and -2 that the
    // text was blanked for lack of data; neither can equal a real count, which is 0 or more.
    std::int64_t _shownSeconds = -1;
    // Reused for every countdown text, so its buffer survives from one second to the next.
    std::string _timeText;
    // The value is the serial of the latest refresh; a load callback compares its own serial with
    // it. The callback's weak hold on it also expires together with the view.
    std::shared_ptr<int> _grey = std::make_shared<int>(0);
};

// --- the exchange shop ------------------------------------------------------

struct CuriosaExchangeEntry {
    std::int32_t CfgId = 0;
    std::int32_t ExchangeCount = 0;
};

// One shop cell. It may be given a new entry at any time, so anything that depends on the entry is
// set in UpdateIetmInfo or read from _data on a click.
class CuriosaExchangeItemHolder : public Oru::Core::UI::UICellOf<CuriosaExchangeItemHolder> {
public:
    ORU_WIDGET(Vell::Button, ItemBtn, "Views/item");
    ORU_WIDGET(Vell::Image, ItemBg, "Views/item/itemBg");
    ORU_WIDGET(Vell::Image, ItemIcon, "Views/item/itemicon");
    ORU_WIDGET(Vell::UI::Text, ItemNum, "Views/item/num");
    ORU_WIDGET(Vell::UI::Text, Name, "Views/name");
    ORU_WIDGET(Vell::UI::Text, ExchangeTip, "Views/ExchangeTip");
    ORU_WIDGET(Vell::Button, ExchangeBtn, "Views/ExchangeBtn");
    ORU_WIDGET(Vell::Image, CostItemIcon, "Views/ExchangeBtn/Cotent/costItemIcon");
    ORU_WIDGET(Vell::UI::Text, CostNum, "Views/ExchangeBtn/Cotent/num");

    void UpdateIetmInfo(const CuriosaExchangeEntry& data);

protected:
    void OnCollected() override;

private:
    // The entry now shown; the click handlers take their CfgId from here.
    CuriosaExchangeEntry _data;
};

class CuriosaExchangeViewGridAdapter
    : public Vell::Cloneable<CuriosaExchangeViewGridAdapter,
                             Vell::RecyclingListAdapter<CuriosaExchangeEntry, CuriosaExchangeItemHolder>> {
protected:
    void UpdateViewsHolder(CuriosaExchangeItemHolder& holder, const CuriosaExchangeEntry& item) override {
        holder.UpdateIetmInfo(item);
    }
    void Remap(const Vell::RefRemap& remap) override;
};

class CuriosaExchangeViewController : public Oru::Core::UI::UIControllerOf<CuriosaExchangeViewController> {
public:
    ORU_WIDGET(Vell::Button, CloseBtn, "Panel/CloseBtn");
    ORU_WIDGET(Vell::Image, CostItemIcon, "Panel/Cost/Icon");
    ORU_WIDGET(Vell::UI::Text, CostItemNum, "Panel/Cost/Num");
    ORU_WIDGET(CuriosaExchangeViewGridAdapter, _Adapter, "Panel/Grid");
};

// The curiosa's exchange shop: the stage's rows with what is left of each
// limit and its price, and the player's curiosa currency. It closes with the activity.
class CuriosaExchangeView : public Oru::Core::UI::UIViewOf<CuriosaExchangeViewController> {
protected:
    void OnCreate() override;
    void OnShow() override;

private:
    void RefreshView();
    OperationActivityModel* _model = nullptr;
};

}  // namespace App::Runtime::Activities
