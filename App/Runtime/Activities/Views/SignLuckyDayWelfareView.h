/*
 * Declares the daily welfare pack screen: a row item, the cell that shows it, the adapter between
 * them and the view. The view puts a buy callback into each item, which lets a cell report a press
 * without knowing the view.
 */
#pragma once
#include <cstdint>
#include <functional>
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

class OperationActivityModel;
class OperationActivitySystem;

// One pack row; the design-data row is looked up again on every refresh.
struct SignLuckyDayWelfareItemData {
    // Borrowed from the tables and null by default; copies of the item share the same row.
    const cfg::SignLucky::DayWelfareCfg* WelfareCfg = nullptr;
    std::int32_t BuyedCount = 0;
    // Empty by default, so it has to be tested before the call; it receives the Id of the pack.
    std::function<void(std::int32_t)> BuyBtn;
};

class SignLuckyDayWelfareViewListItemViewsHolder
    : public Oru::Core::UI::UICellOf<SignLuckyDayWelfareViewListItemViewsHolder> {
public:
    ORU_WIDGET(Vell::UI::Text, Title, "Views/Title");
    ORU_WIDGET(Vell::UI::Text, TipsDesc, "Views/TipsDesc");
    ORU_WIDGET(Vell::Transform, Content, "Views/Content");
    ORU_WIDGET(Vell::Button, Btn, "Views/Btn");
    // The same node as Btn, bound as its image, because greying works on the graphic and not on
    // the button.
    ORU_WIDGET(Vell::Image, BtnImage, "Views/Btn");
    // StickText lies below Stick and is hidden with it; MoneyText is a sibling, so the two kinds
    // of price can be switched separately.
    ORU_WIDGET(Vell::GameObject, Stick, "Views/Btn/Stick");
    ORU_WIDGET(Vell::UI::Text, StickText, "Views/Btn/Stick/StickText");
    ORU_WIDGET(Vell::UI::Text, MoneyText, "Views/Btn/MoneyText");

    void UpdateItemInfo(const SignLuckyDayWelfareItemData& item);

protected:
    void OnCollected() override;

private:
    // A copy that the button listener reads when pressed, which is why it must always match the
    // pack on display.
    SignLuckyDayWelfareItemData _item;
    // Drops a grey material still loading once the row shows another pack.
    std::shared_ptr<int> _grey = std::make_shared<int>(0);
};

class SignLuckyDayWelfareViewListAdapter
    : public Vell::Cloneable<SignLuckyDayWelfareViewListAdapter,
                             Vell::RecyclingListAdapter<SignLuckyDayWelfareItemData,
                                                        SignLuckyDayWelfareViewListItemViewsHolder>> {
protected:
    void UpdateViewsHolder(SignLuckyDayWelfareViewListItemViewsHolder& holder,
                           const SignLuckyDayWelfareItemData& item) override {
        // The same holder is filled again and again while scrolling, so each update starts from
        // what an earlier pack left behind.
        holder.UpdateItemInfo(item);
    }
    void Remap(const Vell::RefRemap& remap) override;
};

class SignLuckyDayWelfareViewController
    : public Oru::Core::UI::UIControllerOf<SignLuckyDayWelfareViewController> {
public:
    ORU_WIDGET(Vell::Button, CloseBtn, "Panel/CloseBtn");
    ORU_WIDGET(SignLuckyDayWelfareViewListAdapter, Adapter, "Panel/List");
};

// The lucky sign's daily welfare packs: free, paid in "Stick" or with money,
// each with its daily limit.
class SignLuckyDayWelfareView : public Oru::Core::UI::UIViewOf<SignLuckyDayWelfareViewController> {
public:
    void BuyWelfare(std::int32_t Welfareid);

protected:
    void OnCreate() override;
    void OnShow() override;

private:
    void RefreshView();

    // Not owned, and null until OnCreate; the methods that use these pointers test them first.
    OperationActivityModel* _model = nullptr;
    OperationActivitySystem* _system = nullptr;
};

}  // namespace App::Runtime::Activities
