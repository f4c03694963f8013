#pragma once
#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "App/Config/Gen/Records.h"
#include "App/Runtime/Common/Item.h"
#include "Oru/Core/UI/UIViewOf.h"
#include "Vell/Async/Task.h"
#include "Vell/Async/Timer.h"
#include "Vell/Lang/DateTime.h"
#include "Vell/Math/Color.h"
#include "Vell/UI/RectTransform.h"
#include "Vell/UI/Text.h"
#include "Vell/UI/Toggle.h"

namespace App::Runtime::Commerce {

class ShopModel;
class ShopSystem;

class ChouKaViewController : public Oru::Core::UI::UIControllerOf<ChouKaViewController> {
public:
    ORU_WIDGET(Vell::RectTransform, RootRect, "Root");
    ORU_WIDGET(Vell::RectTransform, TopRect, "Root/Top");
    ORU_WIDGET(Vell::UI::Text, CountDown, "Root/Top/CountDown");
    ORU_WIDGET(Vell::Toggle, HundredLotteryToggle, "Root/Top/HundredLotteryToggle");
    // The box list scrolls in BoxGroup, which the guides scroll to the pet box.
    ORU_WIDGET(Vell::RectTransform, ButtomRect, "BoxGroup/Buttom");
    // The boxes in pool order: equipment, cheats, pet.
    ORU_WIDGET(Vell::GameObject, EquipBox, "BoxGroup/Buttom/EquipBox");
    ORU_WIDGET(Vell::GameObject, CheatsBox, "BoxGroup/Buttom/CheatsBox");
    ORU_WIDGET(Vell::GameObject, PetBox, "BoxGroup/Buttom/PetBox");

    std::array<Vell::Ref<Vell::GameObject>, 3> BoxList() const { return {EquipBox, CheatsBox, PetBox}; }
};

// The shop's lottery tab: one box per pool of the player's privilege level, with its single and multiple
// draws, and the time left until the free draws come back at midnight.
class ChouKaView : public Oru::Core::UI::UIViewOf<ChouKaViewController> {
public:
    static constexpr std::int32_t kPetFunctionId = 16;
    static constexpr std::int32_t kTreasureTokenType = 103;

    // "HH:MM:SS" from `now` to the next local midnight.
    static std::string TimeToMidnight(const Vell::Lang::DateTime& now);

    void RefreshBox();
    void OnTimeChange();
    void OnTokenNumChange(std::int64_t num);

protected:
    void OnCreate() override;
    void OnShow() override;
    void OnClose() override;
    void OnDestroy() override;

private:
    struct Cost {
        std::int32_t Id = 0;
        std::int64_t Num = 0;
    };
    // What a click needs of the box as it was drawn; the pool by id, since rows do not outlive a data reload.
    struct BoxState {
        std::int32_t PoolId = 0;
        // None while the free face shows, or when the data give no cost.
        std::optional<Cost> SingleCost;
        std::optional<Cost> MultiCost;
    };

    // Box after box, each once its skeleton has loaded; the layout a frame after the last.
    static Vell::Task<void> RefreshBoxes(std::weak_ptr<ChouKaView> weak);
    void RefreshHead(std::size_t index, const Vell::Ref<Vell::GameObject>& box,
                     const cfg::Shop::CardPoolCfg& pool);
    void RefreshRest(std::size_t index, const Vell::Ref<Vell::GameObject>& box,
                     const cfg::Shop::CardPoolCfg& pool);
    void ShowCost(const Vell::Ref<Vell::Transform>& res, const cfg::item::Simple* cost);
    void OnSingleClick(std::size_t index);
    void OnMultipleClick(std::size_t index);
    void OnHundredLotteryStatusChange(bool isOn);
    void Refuse(const std::optional<Cost>& cost, bool treasurePopup);
    bool CanPay(const std::optional<Cost>& cost) const;
    const cfg::Shop::CardPoolCfg* PoolOf(const BoxState& state) const;

    ShopModel* _shopModel = nullptr;
    ShopSystem* _shopSystem = nullptr;
    Vell::Color _enoughColor;
    Vell::Color _notEnoughColor;
    Vell::Timer _timer;
    Common::ItemHasEvent::ValueListener _onToken;
    std::array<BoxState, 3> _boxes{};
    // The text the countdown shows, so the tick writes only when a second passed.
    std::string _countDown;
};

}  // namespace App::Runtime::Commerce
