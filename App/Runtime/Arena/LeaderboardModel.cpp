/*
 * Keeps the fetched rankings by kind and the profile cards by user id, together with the server id
 * that non-arena rankings are asked with. LeaderboardSystem looks here before it sends a request
 * and stores successful results here, and its Clear empties both maps so that the next look-up
 * fetches again.
 */
#include "App/Runtime/Arena/LeaderboardModel.h"

#include <utility>

#include "App/Runtime/Common/ReplyLists.h"
#include "Oru/App/Api/UserApi.h"
#include "Vell/Core/Log.h"

namespace App::Runtime::Arena {

void LeaderboardModel::OnInit() {
    // LoadData copies just the id and keeps no pointer, so the login data need not outlive this
    // statement.
    LoadData(Oru::App::Api::UserApi::Instance().GetFromLoginData<::App::ServerData>().get());
}

void LeaderboardModel::LoadData(const ::App::ServerData* data) {
    if (!data) {
        Vell::Log::Warning("leaderboards: the login reply names no server; 0 is asked");
        return;
    }
    _serverId = data->serverid();
}

// The server id is kept, since it belongs to the login and not to one opening of the screen. A
// ranking already handed out lives on through its shared pointer.
void LeaderboardModel::Clear() {
    _leaderboardRankItems.clear();
    _individuationViewDatas.clear();
}

void LeaderboardModel::SetIndividuationViewData(std::int64_t uid, Common::IndividuationViewData data) {
    _individuationViewDatas.insert_or_assign(uid, std::move(data));
}

const Common::IndividuationViewData* LeaderboardModel::GetIndividuationViewData(std::int64_t uid) const {
    const auto it = _individuationViewDatas.find(uid);
    // The pointer leads into the map: adding other users leaves it valid, Clear does not.
    return it == _individuationViewDatas.end() ? nullptr : &it->second;
}

void LeaderboardModel::SetLeaderboardRankItems(std::int32_t leaderboardType,
                                               std::shared_ptr<const LeaderboardData> data) {
    _leaderboardRankItems[leaderboardType] = std::move(data);
}

std::shared_ptr<const LeaderboardData> LeaderboardModel::GetLeaderboardRankItems(
    std::int32_t leaderboardType) const {
    const auto it = _leaderboardRankItems.find(leaderboardType);
    return it == _leaderboardRankItems.end() ? nullptr : it->second;
}

std::shared_ptr<const LeaderboardData> LeaderboardModel::FromReply(
    const ::Server::GetLeaderboardResponse& reply) {
    auto data = std::make_shared<LeaderboardData>();
    const int n = Common::ReplyListLength(reply.ranklist_size(), "leaderboards: {} entries, {} kept");
    // Copies the first n entries, so n must not exceed ranklist_size().
    data->LeaderboardRankItems.assign(reply.ranklist().begin(), reply.ranklist().begin() + n);
    if (reply.has_myrankinfo()) data->MyRankItem = reply.myrankinfo();
    return data;
}

}  // namespace App::Runtime::Arena
