#pragma once
#include <cstdint>
#include <memory>

#include "App/Config/Gen/Records.h"
#include "Oru/Core/UI/UIViewOf.h"
#include "Vell/Async/Task.h"
#include "Vell/Core/GameObject.h"
#include "Vell/UI/Selectable.h"

namespace App::Runtime::Commerce {

class EverydayGiftModel;
class EverydayGiftSystem;
class ShopSystem;

class EverydayGiftViewController : public Oru::Core::UI::UIControllerOf<EverydayGiftViewController> {
public:
    ORU_WIDGET(Vell::GameObject, GiftList, "Panel/GiftList");
    ORU_WIDGET(Vell::Button, CloseBtn, "Panel/CloseBtn");
    ORU_WIDGET(Vell::Button, BuyAllBtn, "Panel/BuyAllBtn");
};

// The day's bargain bundle: one prepared row per child gift, each bought once a day, and the whole bundle
// while nothing was bought.
class EverydayGiftView : public Oru::Core::UI::UIViewOf<EverydayGiftViewController> {
protected:
    void OnCreate() override;
    void OnShow() override;
    void OnDestroy() override;

private:
    void Refresh();
    void RefreshBuyAll();
    static Vell::Task<void> RefreshRows(std::weak_ptr<EverydayGiftView> weak, std::int32_t refresh);
    void FillRewards(const Vell::Ref<Vell::Transform>& row, const cfg::EverydayGiftContent& child);
    void OnBuyAll();

    EverydayGiftModel* _model = nullptr;
    EverydayGiftSystem* _system = nullptr;
    ShopSystem* _shop = nullptr;
    // Counts refreshes, so that one overtaken while it waits stops.
    std::shared_ptr<std::int32_t> _refreshes = std::make_shared<std::int32_t>(0);
};

}  // namespace App::Runtime::Commerce
