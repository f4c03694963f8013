#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "App/Config/Gen/Records.h"
#include "App/Runtime/Common/Queries/BattleTokenQueries.h"
#include "App/Runtime/Common/Views/CommonBattleTokenData.h"
#include "App/Runtime/Common/Views/ViewHelpers.h"
#include "Oru/Core/UI/UICellOf.h"
#include "Oru/Core/UI/UIViewOf.h"
#include "Vell/Async/Timer.h"
#include "Vell/Core/Log.h"
#include "Vell/UI/Image.h"
#include "Vell/UI/RectTransform.h"
#include "Vell/UI/RecyclingListView.h"
#include "Vell/UI/Selectable.h"
#include "Vell/UI/Text.h"

namespace App::Runtime::Common {

// One node of the pass: its label and three reward cells, the first free, the others paid.
class CommonBattleTokenViewItemHolder : public Oru::Core::UI::UICellOf<CommonBattleTokenViewItemHolder> {
public:
    ORU_WIDGET(Vell::UI::Text, NodeTxt, "NodeTxt");
    ORU_WIDGET(Vell::Button, Btn1, "Cell1");
    ORU_WIDGET(Vell::Image, Bg1, "Cell1/Bg");
    ORU_WIDGET(Vell::Image, Icon1, "Cell1/Icon");
    ORU_WIDGET(Vell::UI::Text, Num1, "Cell1/Num");
    ORU_WIDGET(Vell::GameObject, SSR1, "Cell1/SSR");
    ORU_WIDGET(Vell::GameObject, UR1, "Cell1/UR");
    ORU_WIDGET(Vell::GameObject, Mask1, "Cell1/Mask");
    ORU_WIDGET(Vell::GameObject, CanReceive1, "Cell1/CanReceive");
    ORU_WIDGET(Vell::GameObject, Received1, "Cell1/Received");
    ORU_WIDGET(Vell::Button, Btn2, "Cell2");
    ORU_WIDGET(Vell::Image, Bg2, "Cell2/Bg");
    ORU_WIDGET(Vell::Image, Icon2, "Cell2/Icon");
    ORU_WIDGET(Vell::UI::Text, Num2, "Cell2/Num");
    ORU_WIDGET(Vell::GameObject, SSR2, "Cell2/SSR");
    ORU_WIDGET(Vell::GameObject, UR2, "Cell2/UR");
    ORU_WIDGET(Vell::GameObject, Mask2, "Cell2/Mask");
    ORU_WIDGET(Vell::GameObject, CanReceive2, "Cell2/CanReceive");
    ORU_WIDGET(Vell::GameObject, Received2, "Cell2/Received");
    ORU_WIDGET(Vell::GameObject, Lock2, "Cell2/Lock");
    ORU_WIDGET(Vell::Button, Btn3, "Cell3");
    ORU_WIDGET(Vell::Image, Bg3, "Cell3/Bg");
    ORU_WIDGET(Vell::Image, Icon3, "Cell3/Icon");
    ORU_WIDGET(Vell::UI::Text, Num3, "Cell3/Num");
    ORU_WIDGET(Vell::GameObject, SSR3, "Cell3/SSR");
    ORU_WIDGET(Vell::GameObject, UR3, "Cell3/UR");
    ORU_WIDGET(Vell::GameObject, Mask3, "Cell3/Mask");
    ORU_WIDGET(Vell::GameObject, CanReceive3, "Cell3/CanReceive");
    ORU_WIDGET(Vell::GameObject, Received3, "Cell3/Received");
    ORU_WIDGET(Vell::GameObject, Lock3, "Cell3/Lock");

    void UpdateItemInfo(std::shared_ptr<const CommonBattleTokenData> data);
    // Cell k (1 to 3) pressed.
    void OnCellClick(int k) const;

protected:
    void OnCollected() override;

private:
    struct Cell {
        Vell::Ref<Vell::Button> btn;
        Vell::Ref<Vell::Image> bg, icon;
        Vell::Ref<Vell::UI::Text> num;
        Vell::Ref<Vell::GameObject> ssr, ur, mask, canReceive, received, lock;
    };
    Cell CellAt(int k) const;

    std::shared_ptr<const CommonBattleTokenData> _data;
};

class CommonBattleTokenViewListAdapter
    : public Vell::Cloneable<CommonBattleTokenViewListAdapter,
                             Vell::RecyclingListAdapter<std::shared_ptr<const CommonBattleTokenData>,
                                                        CommonBattleTokenViewItemHolder>> {
protected:
    void UpdateViewsHolder(CommonBattleTokenViewItemHolder& holder,
                           const std::shared_ptr<const CommonBattleTokenData>& item) override {
        holder.UpdateItemInfo(item);
    }
    void Remap(const Vell::RefRemap& remap) override;
};

// The battle-pass panel a feature's token screen hosts: the level and progress, the two paid tiers
// with their purchase, the one-key claim, the node list and the countdown to the pass's end.
class CommonBattleTokenView : public Oru::Core::UI::UIControllerOf<CommonBattleTokenView, Vell::Behaviour> {
public:
    ORU_WIDGET(Vell::UI::Text, LevelTxt, "LevelTxt");
    ORU_WIDGET(Vell::UI::Text, ProcessTxt, "ProcessTxt");
    ORU_WIDGET(Vell::RectTransform, ProcessMaskRect, "ProcessMask");
    ORU_WIDGET(Vell::Button, ChargeBtn1, "ChargeBtn1");
    ORU_WIDGET(Vell::Button, ChargeBtn2, "ChargeBtn2");
    ORU_WIDGET(Vell::Button, QuickReceivedBtn, "QuickReceivedBtn");
    ORU_WIDGET(Vell::GameObject, Charge1BuyState, "ChargeBtn1/BuyState");
    ORU_WIDGET(Vell::GameObject, Charge1UnBuyState, "ChargeBtn1/UnBuyState");
    ORU_WIDGET(Vell::GameObject, Charge2BuyState, "ChargeBtn2/BuyState");
    ORU_WIDGET(Vell::GameObject, Charge2UnBuyState, "ChargeBtn2/UnBuyState");
    ORU_WIDGET(Vell::UI::Text, ChargeText1, "ChargeBtn1/Text");
    ORU_WIDGET(Vell::UI::Text, ChargeText2, "ChargeBtn2/Text");
    ORU_WIDGET(Vell::UI::Text, Time, "Time");
    ORU_WIDGET(CommonBattleTokenViewListAdapter, ListAdapter, "List");

    // The mall's purchase of a package; the host may set it (until the mall serves one it is logged).
    std::function<void(const std::string& packageId)> PayBuyProduct;

    void Init(ICommonBattleTokenSystem* commonBattleTokenSystem,
              const ICommonBattleTokenModel* commonBattleTokenModel,
              std::vector<cfg::item::Simple> recharge1Rewards,
              std::vector<cfg::item::Simple> recharge2Rewards, std::string recharge1Name,
              std::int32_t recharge1Money, std::string recharge1Packageid, std::string recharge2Name,
              std::int32_t recharge2Money, std::string recharge2Packageid);
    void RefreshView(std::vector<CommonBattleTokenData> ShowDatas);
    void Close() {}
    void Destroy();

    void ChargeBtn1Onclick();
    void ChargeBtn2Onclick();
    void QuickReceivedBtnOnclick();
    // One step of the countdown; the timer runs it every frame.
    void CountDown(float deltaTime);

    // The countdown text of the time left: whole days, hours and minutes, none when past.
    static std::string RemainText(Vell::Lang::TimeSpan left);

private:
    // One paid tier's product, shared so that copies of the component keep it cheaply.
    struct Tier {
        std::vector<cfg::item::Simple> Rewards;
        std::string Name;
        std::int32_t Money = 0;
        std::string Packageid;
    };
    void Buy(const Tier& tier, bool bought);
    void DrawTier(const Tier* tier, bool bought, const Vell::Ref<Vell::GameObject>& buyState,
                  const Vell::Ref<Vell::GameObject>& unBuyState, const Vell::Ref<Vell::UI::Text>& text) const;

    ICommonBattleTokenSystem* _system = nullptr;
    const ICommonBattleTokenModel* _model = nullptr;
    std::shared_ptr<const Tier> _tier1, _tier2;
    Vell::Timer _timer;
    float _time = 1;
    float _timeOffset = 1;
    // The minute last written: the text only changes with it, so idle frames format nothing.
    std::int64_t _shownMinutes = -1;
};

// Sets a pass's panel up from its tier rows, the first two being the paid tiers, and each tier's paid
// reward of every node: a tier's purchase lists those, its gift content and its VIP exp. Without both
// tiers in the design data the pass shows its free track and sells nothing it lacks.
template <class TTiers>
void InitPassTiers(CommonBattleTokenView& panel, ICommonBattleTokenSystem* system,
                   const ICommonBattleTokenModel* model, const TTiers& tiers,
                   std::vector<cfg::item::Simple> rewards1, std::vector<cfg::item::Simple> rewards2,
                   const std::string& screen) {
    if (tiers.size() < 2)
        Vell::Log::Warning(screen + ": the design data has " + std::to_string(tiers.size()) +
                           " paid tiers, two are needed");
    const auto* tier1 = tiers.size() > 0 ? tiers[0] : nullptr;
    const auto* tier2 = tiers.size() > 1 ? tiers[1] : nullptr;
    const auto gifts = [](const auto* tier, std::vector<cfg::item::Simple>& list) {
        if (!tier) return;
        for (const auto& item : tier->GiftContent) list.push_back(CopySimple(item));
        list.push_back(CopySimple(tier->VipExp));
    };
    gifts(tier1, rewards1);
    gifts(tier2, rewards2);
    panel.Init(system, model, std::move(rewards1), std::move(rewards2),
               tier1 ? tier1->Name.str() : std::string(), tier1 ? tier1->Price : 0,
               tier1 ? tier1->PackageId.str() : std::string(), tier2 ? tier2->Name.str() : std::string(),
               tier2 ? tier2->Price : 0, tier2 ? tier2->PackageId.str() : std::string());
    SetShown(panel.ChargeBtn1, tier1 != nullptr);
    SetShown(panel.ChargeBtn2, tier2 != nullptr);
}

}  // namespace App::Runtime::Common
