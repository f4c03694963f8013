#include "tools/screentour/GrowthCardViewParams.h"

#include "App/Protobuf/Server.pb.h"
#include "App/Runtime/Commerce/GrowthCardSystem.h"
#include "App/Runtime/Common/GameArchitecture.h"

namespace ScreenTour {

// The tour's player has passed chapter 3: the silver card is shown bought with its first position claimed
// on both sides, so the page has claimed, claimable, locked-ahead and paid cells at once.
std::shared_ptr<Oru::Core::UI::UIViewParam> GrowthCardParamFor(const std::string& viewName) {
    if (viewName != "GrowthMainView") return nullptr;
    ::Server::GrowthReceiveRewardIndexResponse claimed;
    auto* card = claimed.mutable_growthcardinfodata();
    card->set_growthcardid(3001);
    card->set_isunlock(true);
    card->set_isbuy(true);
    auto* first = card->add_growthrewardliststatus();
    first->set_rewardid(0);
    first->set_freerewardstatus(true);
    first->set_paidrewardstatus(true);
    auto* second = card->add_growthrewardliststatus();
    second->set_rewardid(1);
    second->set_freerewardstatus(true);
    second->set_paidrewardstatus(false);
    if (auto* cards =
            App::Runtime::GameArchitecture::Interface().GetSystem<App::Runtime::Commerce::GrowthCardSystem>())
        cards->OnGrowthReceiveRewardIndexResponse(&claimed);
    return std::make_shared<Oru::Core::UI::UIViewParam>();
}

}  // namespace ScreenTour
