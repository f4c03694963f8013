/*
 * Holds two optional records, the first-charge gift and the store-rating reward, filled from the
 * stored login replies at init and from later server messages of the same types. Both routes end
 * in the same setters, which replace or drop the record and then send a refresh event. The check
 * for the first-charge entry combines the gift record with the unlock, activity and payment
 * conditions.
 */
#include "App/Runtime/Commerce/ChargeGiftModel.h"

#include "App/Runtime/Common/GameArchitecture.h"
#include "App/Runtime/Common/Queries/ActivitySystemQueries.h"
#include "App/Runtime/Common/StaticHelper.h"
#include "Oru/App/Api/UserApi.h"
#include "Oru/App/Net/ApiManager.h"

namespace App::Runtime::Commerce {
namespace {

// The main screen's function-unlock id of the first-charge entry.
constexpr std::int32_t kChargeGiftFunction = 12;

}  // namespace

void ChargeGiftModel::OnInit() {
    // Both records are dropped first, so an init that finds no login reply starts with nothing
    // offered instead of keeping old records.
    ChargeGift.reset();
    IosScoreRewardInfoData.reset();
    auto& user = Oru::App::Api::UserApi::Instance();
    if (const auto gift = user.GetFromLoginData<::Server::GetChargeGiftActivityResponse>())
        SetChargeGift(*gift);
    if (const auto score = user.GetFromLoginData<::Server::GetIosScoreRewardDataResponse>())
        SetIosScoreReward(*score);
    // The handlers hold only a weak reference to this token. Once the model is destroyed the lock
    // fails, and the captured this is not used.
    const std::weak_ptr<bool> alive = alive_;
    // Clearing first keeps a repeated init from handling each message twice.
    subscriptions_.Clear();
    subscriptions_.Add(Oru::App::ApiManager::SubscribeProtoMsg<::Server::GetChargeGiftActivityResponse>(
        [this, alive](const Oru::App::ProtoMsgPtr& msg) {
            const auto* gift = dynamic_cast<const ::Server::GetChargeGiftActivityResponse*>(msg.get());
            if (gift && alive.lock()) SetChargeGift(*gift);
        }));
    subscriptions_.Add(Oru::App::ApiManager::SubscribeProtoMsg<::Server::GetIosScoreRewardDataResponse>(
        [this, alive](const Oru::App::ProtoMsgPtr& msg) {
            const auto* score = dynamic_cast<const ::Server::GetIosScoreRewardDataResponse*>(msg.get());
            if (score && alive.lock()) SetIosScoreReward(*score);
        }));
}

// Sends no refresh event. Afterwards ChargeGiftIsEnd returns true, and messages are taken again
// only after another OnInit.
void ChargeGiftModel::ClearData() {
    subscriptions_.Clear();
    ChargeGift.reset();
    IosScoreRewardInfoData.reset();
}

void ChargeGiftModel::SetChargeGift(const ::Server::GetChargeGiftActivityResponse& msg) {
    // A reply without data withdraws the offer; the earlier record is not kept.
    if (msg.has_data())
        ChargeGift = ChargeGiftData{msg.data().activityid(), msg.data().giftid(), msg.data().iscomplete()};
    else
        ChargeGift.reset();
    // Sent after the record has changed, also when it was dropped, so a handler that reads the
    // model sees the new state.
    if (auto* game = GetArchitecture()) game->SendEvent(Common::RefreshChargeGiftUIEvent{});
}

void ChargeGiftModel::SetIosScoreReward(const ::Server::GetIosScoreRewardDataResponse& msg) {
    if (msg.has_iosscorerewardinfodata())
        IosScoreRewardInfoData = msg.iosscorerewardinfodata();
    else
        IosScoreRewardInfoData.reset();
    if (auto* game = GetArchitecture()) game->SendEvent(RefreshIosScoreRewardEvent{});
}

bool ChargeGiftModel::ChargeGiftIsEnd() const {
    return !ChargeGift || ChargeGift->IsComplete;
}

// The server's function list, which the activities keep, must name the gift too.
bool ChargeGiftModel::CheckFirstRechargeGift() const {
    const auto* activities = GameArchitecture::Interface().GetUtility<Common::IActivitySystemQueries>();
    // A missing activities utility counts as no offer, and its null test has to stand before the
    // call made through it.
    return Common::StaticHelper::IsUnlockFunction(kChargeGiftFunction) && activities &&
           activities->HasFunction(cfg::FunctionType::ChargeGiftFunc) && !ChargeGiftIsEnd() &&
           Common::StaticHelper::IsCanPay() && Common::StaticHelper::IsAuditPassed();
}

}  // namespace App::Runtime::Commerce
