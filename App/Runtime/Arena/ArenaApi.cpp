/*
 * Turns arena calls into protobuf requests and sends each to its own endpoint. The methods keep no
 * state and check no arguments: values are copied into a fresh request, and the reply goes to the
 * caller's callback, which is moved along since it arrives by value. Two differ:
 * RecordPlayerHistoryHighPower passes no callback, and ActiveArenaToken returns a task to await.
 */
#include "App/Runtime/Arena/ArenaApi.h"

#include <utility>

#include "App/Protobuf/Client.pb.h"
#include "App/Protobuf/Endpoints.h"

namespace App::Runtime::Arena {

using Oru::App::ReplyCallback;
namespace E = Oru::Endpoints;

void ArenaApi::GetAreanPlayerBattleData(std::span<const std::int64_t> ids, ReplyCallback callback) {
    ::Client::GetAreanPlayerBattleDataRequest req;
    // Ids are appended in the order given and duplicates stay: 7, 7, 3 goes out as three entries.
    // An empty span still sends a request, with an empty list.
    for (const std::int64_t id : ids) req.add_arenaids(id);
    Send(E::kGetAreanPlayerBattleData, req, std::move(callback));
}

// Looks up a single player by uid, where the call above takes a list that fills the arenaids
// field.
void ArenaApi::GetPlayerBattleData(std::int64_t uid, ReplyCallback callback) {
    ::Client::GetPlayerBattleDataRequest req;
    req.set_uid(uid);
    Send(E::kGetPlayerBattleData, req, std::move(callback));
}

void ArenaApi::RecordArenaPrepareCheats(std::span<const std::int32_t> cheats, ReplyCallback callback) {
    ::Client::RecordArenaPrepareCheatsRequest req;
    // The request carries the whole list passed in, not a difference from an earlier one, so an
    // empty span sends no ids at all.
    for (const std::int32_t id : cheats) req.add_cheatsprepare(id);
    Send(E::kRecordArenaPrepareCheats, req, std::move(callback));
}

// The method and its endpoint share one spelling and the request message has another; both have to
// be used as they stand.
void ArenaApi::RecordArenaPreparSkill(std::span<const std::int32_t> skills, ReplyCallback callback) {
    ::Client::RecordArenaPrepareSkillRequest req;
    for (const std::int32_t id : skills) req.add_skillprepare(id);
    Send(E::kRecordArenaPreparSkill, req, std::move(callback));
}

void ArenaApi::InitBattlePlayerData(ReplyCallback callback) {
    // The request has no fields set, so the endpoint alone tells the server what is wanted. The
    // other calls without arguments work the same way.
    Send(E::kInitBattlePlayerData, ::Client::InitAreneBattlePlayerDataRequest(), std::move(callback));
}

void ArenaApi::RefreshBattlePlayerData(bool isfreeofcharge, ReplyCallback callback) {
    ::Client::RefreshAreneBattlePlayerDataRequest req;
    // The flag is only passed on; nothing here checks whether a free refresh is left.
    req.set_isfreeofcharge(isfreeofcharge);
    Send(E::kRefreshBattlePlayerData, req, std::move(callback));
}

void ArenaApi::ArenaReceivedDayOrWeeklyReward(std::int32_t type, ReplyCallback callback) {
    ::Client::ArenaReceivedDayOrWeeklyRewardRequest req;
    // One endpoint serves both the daily and the weekly reward, and this number tells them apart.
    // It is sent unchanged, without a range check.
    req.set_rewardtype(type);
    Send(E::kArenaReceivedDayOrWeeklyReward, req, std::move(callback));
}

void ArenaApi::ArenaExchangeChallengeToken(ReplyCallback callback) {
    Send(E::kArenaExchangeChallengeToken, ::Client::ArenaExchangeChallengeTokenRequest(),
         std::move(callback));
}

void ArenaApi::GetBattleHistory(ReplyCallback callback) {
    Send(E::kGetBattleHistory, ::Client::GetArenaBattleHistoryRequest(), std::move(callback));
}

void ArenaApi::UpdateNewDayData(ReplyCallback callback) {
    // The endpoint constant carries an Arena prefix that the method and the request type lack, so
    // searching for the method's name alone misses it.
    Send(E::kArenaUpdateNewDayData, ::Client::UpdateNewDayDataRequest(), std::move(callback));
}

void ArenaApi::UpdateDayReward(ReplyCallback callback) {
    Send(E::kArenaUpdateDayReward, ::Client::ArenaUpdateDayRewardRequest(), std::move(callback));
}

void ArenaApi::UpdateWeekReward(ReplyCallback callback) {
    Send(E::kArenaUpdateWeekReward, ::Client::ArenaUpdateWeekRewardRequest(), std::move(callback));
}

void ArenaApi::UpdateWeekReset(ReplyCallback callback) {
    Send(E::kArenaUpdateWeekReset, ::Client::ArenaUpdateWeekResetRequest(), std::move(callback));
}

void ArenaApi::TestPower(ReplyCallback callback) {
    Send(E::kTestPower, ::Client::TestPowerRequest(), std::move(callback));
}

void ArenaApi::RecordPlayerHistoryHighPower(std::int64_t power) {
    ::Client::RecordPlayerHistoryHighPowerRequest req;
    req.set_historyhighpower(power);
    // With a null callback the caller gets no word of the reply or of a failure, so nothing should
    // depend on this having arrived.
    Send(E::kRecordPlayerHistoryHighPower, req, nullptr);
}

Vell::Task<Oru::App::ReplyPtr> ArenaApi::ActiveArenaToken() {
    // Takes the endpoint's path instead of the endpoint itself, and hands the reply back through
    // the task, so the caller has to await it to see the result.
    return SendAsync(E::kActiveArenaToken.path, ::Client::ActiveArenaTokenRequest());
}

void ArenaApi::ReceiveArenaTokenReward(std::int32_t id, std::int32_t index, ReplyCallback callback) {
    ::Client::ReceiveArenaTokenRewardRequest req;
    // Both arguments are 32-bit integers, so swapping them at a call would still compile: the
    // token id comes first, then the index.
    req.set_tokenid(id);
    req.set_index(index);
    Send(E::kReceiveArenaTokenReward, req, std::move(callback));
}

// Names no token or index, unlike ReceiveArenaTokenReward, so what is granted is left to the
// server.
void ArenaApi::QuickReceiveArenaTokenReward(ReplyCallback callback) {
    Send(E::kQuickReceiveArenaTokenReward, ::Client::QuickReceiveArenaTokenRewardRequest(),
         std::move(callback));
}

}  // namespace App::Runtime::Arena
