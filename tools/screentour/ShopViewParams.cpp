/*
 * Prepares the shop model and returns the parameter for the shop host, its common frame, the draw
 * and resource pages, or the draw-rate page. The host needs a second step: a detached task waits
 * for it to appear and then opens the frame over it. The rate page reads its pool from the
 * parameter and needs no seeding.
 */
#include "tools/screentour/ShopViewParams.h"

#include <functional>
#include <memory>
#include <string>

#include "App/Runtime/Commerce/ShopModel.h"
#include "App/Runtime/Commerce/Views/LotteryRateView.h"
#include "App/Runtime/Commerce/Views/ShopView.h"
#include "App/Runtime/Common/GameArchitecture.h"
#include "App/Runtime/Common/StaticHelper.h"
#include "App/Runtime/Common/Views/ShopViewParams.h"
#include "Oru/Core/UI/UIManager.h"
#include "Vell/Async/Task.h"
#include "Vell/Async/Waits.h"

namespace ScreenTour {
namespace {

namespace Commerce = App::Runtime::Commerce;

// A player on a fresh day: one of each free draw left, part of the day's adverts spent.
void SeedShop() {
    auto* m = App::Runtime::GameArchitecture::Interface().GetModel<Commerce::ShopModel>();
    // Without the model the pages still open, on whatever state they find.
    if (!m) return;
    m->SetFreeLotteryEquipNum(1);
    m->SetFreeLotteryCheatsNum(1);
    m->SetFreeLotteryPetNum(0);
    m->SetWatchAdGetEnergyNum(7);
    m->SetWatchAdGetGoldNum(1000);
    m->SetWatchAdGetStickNum(5);
    m->AccumulateLotteryEquipNum = 12;
}

// Runs as a coroutine because the host opens after ShopParamFor has returned its parameter. The
// predicate is a local of the coroutine, so it stays alive across the wait.
Vell::Task<void> OpenFrameOnceTheHostIsUp() {
    const std::function<bool()> up = [] {
        const auto ui = Oru::Core::UI::UIManager::Instance();
        return ui.IsAlive() && ui->GetSingletonView(typeid(Commerce::ShopView)) != nullptr;
    };
    co_await Vell::WaitUntil(up);
    Oru::Core::UI::UIManager::OpenByName("ShopCommonView",
                                         std::make_shared<App::Runtime::Common::ShopCommonViewParam>());
}

}  // namespace

std::shared_ptr<Oru::Core::UI::UIViewParam> ShopParamFor(const std::string& viewName) {
    if (viewName == "ShopView") {
        // The host as the tab bar opens it: its frame follows once it is up and shows the lottery tab.
        SeedShop();
        // Both calls yield references to shared flags, so these writes stay in force for pages
        // opened later.
        App::Runtime::Common::StaticHelper::IsCanPay() = true;
        App::Runtime::Common::StaticHelper::IsAuditPassed() = true;
        // The task is detached, since waiting for it here would hold back the parameter the host
        // needs to open.
        OpenFrameOnceTheHostIsUp().Forget();
        return std::make_shared<App::Runtime::Common::ShopViewParam>(cfg::ShopTagType::Res);
    }
    if (viewName == "ShopCommonView") {
        SeedShop();
        return std::make_shared<App::Runtime::Common::ShopCommonViewParam>(cfg::ShopTagType::Res);
    }
    if (viewName == "ChouKaView" || viewName == "ShopResView") {
        SeedShop();
        return std::make_shared<Oru::Core::UI::UIViewParam>();
    }
    if (viewName == "LotteryRateView") {
        auto p = std::make_shared<Commerce::LotteryRateViewParam>();
        p->CardPoolType = cfg::CardPoolType::CheatsPool;
        return p;
    }
    return nullptr;
}

}  // namespace ScreenTour
