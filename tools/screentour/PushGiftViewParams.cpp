/*
 * Puts the push-gift system into a known state and builds the parameter object for its list and
 * popup screens. The list view reads what SeedOffers fed to the system, while the popup also
 * carries one offer in its own parameter. HoldPushedOffers serves the opposite need, keeping the
 * popup away from other pages.
 */
#include "tools/screentour/PushGiftViewParams.h"

#include <memory>
#include <string>

#include "App/Protobuf/Server.pb.h"
#include "App/Runtime/Commerce/PushGiftModel.h"
#include "App/Runtime/Commerce/PushGiftSystem.h"
#include "App/Runtime/Commerce/Views/PushGiftPopupView.h"
#include "App/Runtime/Common/GameArchitecture.h"
#include "Oru/Core/UI/UIManager.h"
#include "Oru/Core/Utils/TimeUtil.h"

namespace ScreenTour {
namespace {

namespace Commerce = App::Runtime::Commerce;

// Two offers activated a little while ago, as the server lists them after a
// shortage in the hero and the equipment growth.
Commerce::PushGiftSystem* SeedOffers() {
    auto* gifts = App::Runtime::GameArchitecture::Interface().GetSystem<Commerce::PushGiftSystem>();
    if (!gifts) return nullptr;
    const double now = Oru::Core::Utils::TimeUtil::CurrentUnixTime();
    ::Server::GetAlreadyPushGiftDataResponse reply;
    // Ages are in seconds and are taken back from the current time, so offer 1 is ten minutes old
    // and offer 2 thirty on each run, whatever the clock says.
    for (const auto& [id, ago] : {std::pair{1, 600.0}, std::pair{2, 1800.0}}) {
        ::Server::PushGiftData* g = reply.add_pushgiftdatalist();
        g->set_giftid(id);
        g->set_rewardid(id);
        g->set_count(1);
        g->set_activateunixtime(now - ago);
    }
    gifts->OnGetAlreadyPushGiftDataResponse(&reply);
    return gifts;
}

}  // namespace

std::shared_ptr<Oru::Core::UI::UIViewParam> PushGiftParamFor(const std::string& viewName) {
    if (viewName == "PushGiftListView") {
        SeedOffers();
        return std::make_shared<Oru::Core::UI::UIViewParam>();
    }
    if (viewName == "PushGiftPopupView") {
        auto p = std::make_shared<Commerce::PushGiftPopupViewParam>();
        if (auto* gifts = SeedOffers()) {
            const auto list = gifts->GetGiftDataList();
            // An empty list or an absent system leaves Data as constructed, and the view still
            // gets its parameter.
            if (!list.empty()) p->Data = std::make_shared<Commerce::PushGiftDataInfo>(list.back());
        }
        return p;
    }
    return nullptr;
}

void HoldPushedOffers() {
    // The stop count is not lowered here, so the hold outlasts this call.
    if (auto* gifts = App::Runtime::GameArchitecture::Interface().GetSystem<Commerce::PushGiftSystem>())
        gifts->AddStopPopupNum();
    if (const auto ui = Oru::Core::UI::UIManager::Instance(); ui.IsSet())
        ui->CloseView(typeid(Commerce::PushGiftPopupView));
}

}  // namespace ScreenTour
