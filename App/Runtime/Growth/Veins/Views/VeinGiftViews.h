/*
 * Declares the daily gift screen with its recycled list, and the growth fund screen built on a
 * shared panel. The gift view gives config row pointers to the adapter, which passes each non-null
 * one to a cell's SetData. The cell remembers that row for its buy button. The fund view supplies
 * its panel with the nodes from Nodes().
 */
#pragma once
#include <cstdint>
#include <vector>

#include "App/Config/Gen/Records.h"
#include "App/Runtime/Common/Views/CommonGrowthFundView.h"
#include "Oru/Core/UI/UICellOf.h"
#include "Oru/Core/UI/UIViewOf.h"
#include "Vell/UI/Image.h"
#include "Vell/UI/RecyclingListView.h"
#include "Vell/UI/Selectable.h"
#include "Vell/UI/Text.h"

namespace App::Runtime::Growth {

// A forward declaration is enough because the header only holds a pointer to the model.
class VeinModel;
class VeinSystem;

// One daily gift of the list.
class VeinGiftItemViewsHolder : public Oru::Core::UI::UICellOf<VeinGiftItemViewsHolder> {
public:
    ORU_WIDGET(Vell::UI::Text, Title, "Title");
    ORU_WIDGET(Vell::UI::Text, LimitNum, "LimitNum");
    ORU_WIDGET(Vell::UI::Text, Price, "BuyBtn/Price");
    ORU_WIDGET(Vell::Transform, Rewards, "Rewards");
    ORU_WIDGET(Vell::Button, BuyBtn, "BuyBtn");
    ORU_WIDGET(Vell::GameObject, RedDot, "BuyBtn/RedDot");

    void SetData(const cfg::VeinEveryDayGiftCfg& gift);

protected:
    void OnCollected() override;

private:
    VeinModel* _veinModel = nullptr;
    // Borrowed from the config table and null until the first SetData, so the click handler has to
    // test it.
    const cfg::VeinEveryDayGiftCfg* _gift = nullptr;
};

class VeinGiftListAdapter
    : public Vell::Cloneable<VeinGiftListAdapter, Vell::RecyclingListAdapter<const cfg::VeinEveryDayGiftCfg*,
                                                                             VeinGiftItemViewsHolder>> {
protected:
    void UpdateViewsHolder(VeinGiftItemViewsHolder& holder,
                           const cfg::VeinEveryDayGiftCfg* const& item) override {
        // A null item leaves the cell as it was, with its former gift still shown and remembered.
        if (item) holder.SetData(*item);
    }
    void Remap(const Vell::RefRemap& remap) override;
};

using VeinGiftList = VeinGiftListAdapter;

class VeinGiftViewController : public Oru::Core::UI::UIControllerOf<VeinGiftViewController> {
public:
    ORU_WIDGET(Vell::Button, CloseBtn, "Panel/CloseBtn");
    // The type goes through the alias because the member bears the adapter class's own name, which
    // would otherwise mean two things inside this class.
    ORU_WIDGET(VeinGiftList, VeinGiftListAdapter, "Panel/GiftList");
};

// The daily vein gifts, each taken once a day.
class VeinGiftView : public Oru::Core::UI::UIViewOf<VeinGiftViewController> {
protected:
    void OnCreate() override;
    void OnShow() override;

private:
    void Refresh();
};

class VeinGrowthFundViewController : public Oru::Core::UI::UIControllerOf<VeinGrowthFundViewController> {
public:
    ORU_WIDGET(Vell::Button, BackBtn, "BackBtn");
    ORU_WIDGET(Common::CommonGrowthFundView, CommonGrowthFundView, "Panel/CommonGrowthFundView");
};

// The vein growth fund, through the shared fund panel.
class VeinGrowthFundView : public Oru::Core::UI::UIViewOf<VeinGrowthFundViewController> {
public:
    // The nodes as the panel is given them.
    static std::vector<Common::CommonBattleTokenData> Nodes();

protected:
    void OnCreate() override;
    void OnShow() override;

private:
    void Refresh();
};

}  // namespace App::Runtime::Growth
