#include "App/Runtime/Arena/LeaderboardSystem.h"

#include <utility>

#include "App/Runtime/Arena/ArenaModel.h"
#include "App/Runtime/Common/ReplyChecks.h"
#include "Oru/App/Systems/LoginSystem.h"

namespace App::Runtime::Arena {

LeaderboardSystem::LeaderboardSystem() : _leaderBoardApi(std::make_unique<LeaderBoardApi>()) {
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

void LeaderboardSystem::OnServerData(const google::protobuf::Message& o) {
    if (const auto* data = dynamic_cast<const ::App::ServerData*>(&o); data && _leaderboardModel)
        _leaderboardModel->SetServerId(data->serverid());
}

void LeaderboardSystem::GetLeaderboardRankItems(
    std::int32_t leaderboardType, std::function<void(std::shared_ptr<const LeaderboardData>)> Callback) {
    if (!_leaderboardModel || !_leaderBoardApi) return;
    if (auto cached = _leaderboardModel->GetLeaderboardRankItems(leaderboardType)) {
        if (Callback) Callback(std::move(cached));
        return;
    }
    const bool arena = leaderboardType == static_cast<std::int32_t>(LeaderboardType::Arena);
    const std::int64_t id =
        arena ? (_arenaModel ? _arenaModel->ArenaID : 0) : (Hooks.UserId ? Hooks.UserId() : 0);
    const std::int32_t server =
        arena ? (_arenaModel ? _arenaModel->Serverid : 0) : _leaderboardModel->GetServerId();
    _leaderBoardApi->GetLeaderBoardByRange(
        leaderboardType, server, id, kFirst, kLast,
        [this, leaderboardType, Callback = std::move(Callback)](const Oru::App::ReplyPtr& reply) {
            if (!Common::Succeeded(reply)) return;
            auto data = _leaderboardModel->FromReply(leaderboardType, reply->getleaderboardresponse());
            _leaderboardModel->SetLeaderboardRankItems(leaderboardType, data);
            if (Callback) Callback(std::move(data));
        });
}

}  // namespace App::Runtime::Arena
