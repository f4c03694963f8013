#pragma once
#include <cstdint>
#include <string>
#include <utility>

#include "App/Config/Gen/Records.h"
#include "App/Runtime/Common/Views/LotteryRateViewParam.h"
#include "Oru/Core/UI/UICellOf.h"
#include "Oru/Core/UI/UIViewOf.h"
#include "Oru/Core/UI/UIViewParam.h"
#include "Vell/UI/RectTransform.h"
#include "Vell/UI/RecyclingListView.h"
#include "Vell/UI/Selectable.h"
#include "Vell/UI/Text.h"

namespace App::Runtime::Commerce {

using Common::LotteryRateViewParam;

// One pool of the list: the first privilege level that opens it and its rate per quality.
class LotteryRateListItemViewsHolder : public Oru::Core::UI::UICellOf<LotteryRateListItemViewsHolder> {
public:
    ORU_WIDGET(Vell::UI::Text, VipLevel, "Level");
    ORU_WIDGET(Vell::GameObject, AlreadyOpen, "AlreadyOpen");
    ORU_WIDGET(Vell::RectTransform, RatesRect, "Rates");
    ORU_WIDGET(Vell::UI::Text, NRate, "Rates/N/Rate");
    ORU_WIDGET(Vell::UI::Text, RRate, "Rates/R/Rate");
    ORU_WIDGET(Vell::UI::Text, SRRate, "Rates/SR/Rate");
    ORU_WIDGET(Vell::UI::Text, SSRRate, "Rates/SSR/Rate");
    ORU_WIDGET(Vell::UI::Text, URRate, "Rates/UR/Rate");
    ORU_WIDGET(Vell::GameObject, URTrans, "Rates/UR");

    // (privilege level, pool id)
    void UpdateRateInfo(const std::pair<std::int32_t, std::int32_t>& info);
};

class LotteryRateListAdapter
    : public Vell::Cloneable<
          LotteryRateListAdapter,
          Vell::RecyclingListAdapter<std::pair<std::int32_t, std::int32_t>, LotteryRateListItemViewsHolder>> {
protected:
    void UpdateViewsHolder(LotteryRateListItemViewsHolder& holder,
                           const std::pair<std::int32_t, std::int32_t>& item) override;
    void Remap(const Vell::RefRemap& remap) override;
};

class LotteryRateViewController : public Oru::Core::UI::UIControllerOf<LotteryRateViewController> {
public:
    ORU_WIDGET(Vell::UI::Text, Title, "Panel/Title");
    ORU_WIDGET(Commerce::LotteryRateListAdapter, LotteryRateListAdapter, "Panel/List");
    ORU_WIDGET(Vell::GameObject, EquipContentTrans, "Panel/Equip");
    ORU_WIDGET(Vell::UI::Text, EquipRRate, "Panel/Equip/Rates/R/Rate");
    ORU_WIDGET(Vell::UI::Text, EquipSRRate, "Panel/Equip/Rates/SR/Rate");
    ORU_WIDGET(Vell::UI::Text, EquipSSRRate, "Panel/Equip/Rates/SSR/Rate");
    ORU_WIDGET(Vell::Transform, EquipDescContent, "Panel/Equip/Steps");
    ORU_WIDGET(Vell::Button, ConfirmBtn, "Panel/ConfirmBtn");
};

// The quality rates of a pool kind: every distinct cheats or pet pool with the privilege level that opens it,
// or the equipment pool's rates with the elite chapter that unlocks each equipment step.
class LotteryRateView : public Oru::Core::UI::UIViewOf<LotteryRateViewController, LotteryRateViewParam> {
public:
    static std::string GetTitleByCardPoolType(cfg::CardPoolType type);
    // A weight (a fraction of 1) as the screen writes it: 0.125 -> "12.5%", 0.1 -> "10%".
    static std::string RateText(float weight);

protected:
    void OnCreate() override;
    void OnShow() override;

private:
    void ShowEquip();
};

}  // namespace App::Runtime::Commerce
