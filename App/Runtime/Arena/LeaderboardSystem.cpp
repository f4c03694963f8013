/*
 * Answers requests for rankings and profile cards from LeaderboardModel when it holds them, and
 * otherwise asks the server, stores the result and then calls back. OnInit has to run first,
 * because both getters return without calling anything back while the model is not set. A reply
 * handler holds a weak reference to alive_ and checks it before it touches the system.
 */
#include "App/Runtime/Arena/LeaderboardSystem.h"

#include <fmt/format.h>

#include <utility>

#include "App/Runtime/Arena/ArenaModel.h"
#include "App/Runtime/Arena/ArenaPlayerBattleData.h"
#include "App/Runtime/Common/ReplyChecks.h"
#include "Oru/App/Systems/LoginSystem.h"
#include "Vell/Core/Log.h"

namespace App::Runtime::Arena {

LeaderboardSystem::LeaderboardSystem()
    : _leaderBoardApi(std::make_unique<LeaderBoardApi>()), _arenaApi(std::make_unique<ArenaApi>()) {
    // The default reads the logged-in account. Hooks is public, so the source of the id can be
    // replaced.
    Hooks.UserId = [] {
        const auto info = Oru::App::Systems::LoginSystem::UserInfo();
        return info ? info->userId : std::int64_t{0};
    };
}

void LeaderboardSystem::OnInit() {
    _leaderboardModel = GetModel<LeaderboardModel>();
    _arenaModel = GetModel<ArenaModel>();
}

void LeaderboardSystem::Clear() {
    if (_leaderboardModel) _leaderboardModel->Clear();
}

// The message comes in as the protobuf base type; one that is not ServerData is ignored.
void LeaderboardSystem::OnServerData(const google::protobuf::Message& o) {
    if (const auto* data = dynamic_cast<const ::App::ServerData*>(&o); data && _leaderboardModel)
        _leaderboardModel->SetServerId(data->serverid());
}

void LeaderboardSystem::GetLeaderboardRankItems(
    std::int32_t leaderboardType, std::function<void(std::shared_ptr<const LeaderboardData>)> Callback,
    std::function<void(const Oru::App::ReplyPtr&)> Failed) {
    if (!_leaderboardModel || !_leaderBoardApi) return;
    // A hit calls back before this method returns, so a caller must be ready for its callback to
    // run inside the call.
    if (auto cached = _leaderboardModel->GetLeaderboardRankItems(leaderboardType)) {
        if (Callback) Callback(std::move(cached));
        return;
    }
    // Arena rankings are asked with the arena id and server of ArenaModel, the other kinds with
    // the user id and the login server. Kind 3 thus sends ArenaID and Serverid, while kind 6 sends
    // Hooks.UserId() and GetServerId(). Without an arena model, or without the hook for the other
    // kinds, the id is 0.
    const bool arena = leaderboardType == static_cast<std::int32_t>(LeaderboardType::Arena);
    const std::int64_t id =
        arena ? (_arenaModel ? _arenaModel->ArenaID : 0) : (Hooks.UserId ? Hooks.UserId() : 0);
    const std::int32_t server =
        arena ? (_arenaModel ? _arenaModel->Serverid : 0) : _leaderboardModel->GetServerId();
    _leaderBoardApi->GetLeaderBoardByRange(
        leaderboardType, server, id, kFirst, kLast,
        [this, alive = std::weak_ptr<bool>(alive_), leaderboardType, Callback = std::move(Callback),
         Failed = std::move(Failed)](const Oru::App::ReplyPtr& reply) {
            // This check has to come before any use of a member, since `this` may be gone when the
            // reply arrives.
            if (!alive.lock()) return;
            if (!Common::Succeeded(reply)) {
                // Nothing is stored on failure, so the next call for this kind asks the server
                // again.
                if (Failed) Failed(reply);
                return;
            }
            auto data = LeaderboardModel::FromReply(reply->getleaderboardresponse());
            // The cache and the caller share one const object; storing it first means a callback
            // that asks for the same kind again finds it.
            _leaderboardModel->SetLeaderboardRankItems(leaderboardType, data);
            if (Callback) Callback(std::move(data));
        });
}

void LeaderboardSystem::GetIndividuationViewData(
    std::int64_t uid, std::function<void(std::optional<Common::IndividuationViewData>)> Callback) {
    if (!_leaderboardModel || !_arenaApi) return;
    if (const Common::IndividuationViewData* cached = _leaderboardModel->GetIndividuationViewData(uid)) {
        if (Callback) Callback(*cached);
        return;
    }
    _arenaApi->GetPlayerBattleData(uid, [this, alive = std::weak_ptr<bool>(alive_), uid,
                                         Callback = std::move(Callback)](const Oru::App::ReplyPtr& reply) {
        if (!alive.lock()) return;
        if (!Common::Succeeded(reply)) {
            Vell::Log::Warning(fmt::format("leaderboards: the card of user {} refused: {}", uid,
                                           reply ? reply->result().errmsg() : "no reply"));
            return;
        }
        const auto& records = reply->getareanplayerbattledataresponse().arenaplayerbattleinfodatas();
        if (records.empty()) {
            Vell::Log::Warning(fmt::format("leaderboards: a card reply without a loadout for user {}", uid));
            return;
        }
        // The loadout bounds and logs what is wrong in its record.
        ArenaPlayerBattleData loadout;
        loadout.SetBattleData(records[0]);
        std::optional<Common::IndividuationViewData> card = loadout.GetIndividuationViewData();
        // A robot gives no card, so nothing is stored and the next call asks again. The card is
        // copied here because the callback takes the original by move.
        if (card) _leaderboardModel->SetIndividuationViewData(uid, *card);
        if (Callback) Callback(std::move(card));
    });
}

}  // namespace App::Runtime::Arena
