/*
 * Packs each vein operation into a protobuf request and hands it to Send with its endpoint and the
 * caller's callback. Nothing is kept between calls and no argument is checked, so range and state
 * checks belong to the caller or the server. The vein model is not touched here; applying a reply
 * is up to whoever handles it.
 */
#include "App/Runtime/Growth/Veins/VeinApi.h"

#include <utility>

#include "App/Protobuf/Client.pb.h"

namespace App::Runtime::Growth {

namespace E = Oru::Endpoints;

void VeinApi::PunchHole(bool isAuto, Oru::App::ReplyCallback callback) {
    ::Client::PunchHoleRequest req;
    req.set_isauto(isAuto);
    Send(E::kPunchHole, req, std::move(callback));
}

void VeinApi::ChangeDecomposeState(bool state, Oru::App::ReplyCallback callback) {
    ::Client::ChangeVeinReplaceToDecomposeRequest req;
    req.set_state(state);
    Send(E::kChangeDecomposeState, req, std::move(callback));
}

void VeinApi::DressVein(Oru::App::ReplyCallback callback) {
    // The message is empty, so the client cannot name which vein to dress.
    Send(E::kDressVein, ::Client::DressVeinRequest(), std::move(callback));
}

void VeinApi::DecomposeAdditionalVein(Oru::App::ReplyCallback callback) {
    // With the message type shared, the endpoint alone separates this from DressVein; a wrong
    // constant here would still compile.
    Send(E::kDecomposeAdditionalVein, ::Client::DressVeinRequest(), std::move(callback));
}

// The type travels as a plain integer, so a cfg::AutoPunchHoleType must be cast before the call.
// What option means depends on that type.
void VeinApi::SetAutoPunchHoleOption(std::int32_t autoPunchType, std::int32_t option,
                                     Oru::App::ReplyCallback callback) {
    ::Client::SetAutoPunchHoleOptionRequest req;
    req.set_autopunchtype(autoPunchType);
    req.set_option(option);
    Send(E::kSetAutoPunchHoleOption, req, std::move(callback));
}

// Carries the wanted state, not a toggle, so sending the same call twice asks for the same result.
void VeinApi::ChangeAutoPunchHoleState(std::int32_t autoPunchType, bool state,
                                       Oru::App::ReplyCallback callback) {
    ::Client::SetAutoPunchHoleStateRequest req;
    req.set_autopunchtype(autoPunchType);
    req.set_state(state);
    Send(E::kChangeAutoPunchHoleState, req, std::move(callback));
}

void VeinApi::ReserveAttrConditionChange(Oru::App::ReplyCallback callback) {
    Send(E::kReserveAttrConditionChange, ::Client::ReserveAttrConditionChangeRequest(), std::move(callback));
}

void VeinApi::PubicRegionStartUpLevel(Oru::App::ReplyCallback callback) {
    Send(E::kPubicRegionStartUpLevel, ::Client::PubicRegionStartUpLevelRequest(), std::move(callback));
}

void VeinApi::ReducePubicRegionUpLevelTime(std::int64_t costNum, Oru::App::ReplyCallback callback) {
    ::Client::ReducePubicRegionUpLevelTimeRequest req;
    req.set_costnum(costNum);
    Send(E::kReducePubicRegionUpLevelTime, req, std::move(callback));
}

// Separate from PubicRegionStartUpLevel, which has its own endpoint. Neither request carries a
// level.
void VeinApi::PubicRegionUpLevel(Oru::App::ReplyCallback callback) {
    Send(E::kPubicRegionUpLevel, ::Client::PubicRegionUpLevelRequest(), std::move(callback));
}

void VeinApi::PromoteRealm(Oru::App::ReplyCallback callback) {
    Send(E::kPromoteRealm, ::Client::VeinRealmPromoteRequest(), std::move(callback));
}

void VeinApi::ReceiveFreeGift(std::int32_t id, Oru::App::ReplyCallback callback) {
    ::Client::ReceiveVeinGiftRewardRequest req;
    req.set_id(id);
    Send(E::kReceiveFreeGift, req, std::move(callback));
}

void VeinApi::EnterNewDay(Oru::App::ReplyCallback callback) {
    Send(E::kVeinEnterNewDay, ::Client::VeinEnterNewDayRequest(), std::move(callback));
}

// The fund row goes out as tokenid and the track as index. VeinModel::RewardState treats index 1
// as the paid track, which needs the fund unlocked.
void VeinApi::ReceiveTokenReward(std::int32_t rewardid, std::int32_t rewardIndex,
                                 Oru::App::ReplyCallback callback) {
    ::Client::ReceiveVeinGrowthFundRewardRequest req;
    req.set_tokenid(rewardid);
    req.set_index(rewardIndex);
    Send(E::kReceiveVeinGrowthFundReward, req, std::move(callback));
}

// Names no row. The reply carries a list of row states, which VeinModel::UpdateTokenRewardStates
// takes as the whole new set.
void VeinApi::QuickReceiveGrowthFund(Oru::App::ReplyCallback callback) {
    Send(E::kQuickReceiveVeinGrowthFundReward, ::Client::QuickReceiveVeinGrowthFundRewardRequest(),
         std::move(callback));
}

}  // namespace App::Runtime::Growth
