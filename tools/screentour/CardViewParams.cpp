/*
 * Prepares the card and first-charge screens by writing sample data into the game's shared models,
 * then returns a plain parameter object that carries none of it. The seeding therefore has to
 * happen before the screen opens, and it stays in the models afterwards.
 */
#include "tools/screentour/CardViewParams.h"

#include <memory>
#include <string>

#include "App/Protobuf/Server.pb.h"
#include "App/Runtime/Activities/ActivityModel.h"
#include "App/Runtime/Commerce/CardModel.h"
#include "App/Runtime/Common/GameArchitecture.h"
#include "Oru/Core/Utils/TimeUtil.h"

namespace ScreenTour {
namespace {

namespace Commerce = App::Runtime::Commerce;

// A month card with days left and claimed today beside a permanent card not
// yet bought, so the page shows both captions and both button faces.
void SeedCards() {
    auto* cards = App::Runtime::GameArchitecture::Interface().GetModel<Commerce::CardModel>();
    if (!cards) return;
    const double now = Oru::Core::Utils::TimeUtil::CurrentUnixTime();
    ::Server::GetCardDataResponse d;
    d.set_ishavemonthcard(true);
    // Twelve days and one hour ahead, 1,036,800 + 3,600 = 1,040,400 seconds; the spare hour keeps
    // twelve full days remaining while the page is being opened.
    d.set_monthcardendtime(now + 12 * 86'400 + 3'600);
    d.set_lastreceivemonthcardrewardtime(now);
    cards->LoadData(&d);
}

void SeedGift() {
    auto* activities =
        App::Runtime::GameArchitecture::Interface().GetModel<App::Runtime::Activities::ActivityModel>();
    // Gift data already in the model is kept; only an empty slot is filled.
    if (!activities || activities->ChargeGiftData) return;
    ::Server::ChargeGiftData gift;
    gift.set_activityid(1);
    gift.set_giftid(1);
    activities->ChargeGiftData = gift;
}

}  // namespace

std::shared_ptr<Oru::Core::UI::UIViewParam> CardParamFor(const std::string& viewName) {
    if (viewName == "CardView") {
        SeedCards();
        return std::make_shared<Oru::Core::UI::UIViewParam>();
    }
    if (viewName == "ChargeView") {
        SeedGift();
        return std::make_shared<Oru::Core::UI::UIViewParam>();
    }
    return nullptr;
}

}  // namespace ScreenTour
