#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "App/Protobuf/App.pb.h"
#include "App/Protobuf/Server.pb.h"
#include "App/Runtime/Common/Queries/ProfileQueries.h"
#include "Oru/Core/Architecture/AbstractBases.h"

namespace App::Runtime::Arena {

// The rankings of the player's server, as the requests name them.
enum class LeaderboardType : std::int32_t {
    CommonChapter = 1,
    EliteChapter = 2,
    Arena = 3,
    GodWarDungeon = 4,
    LavaSecretDungeon = 5,
    Power = 6,
};

// One fetched ranking: the entries in server order and the asking player's own entry.
struct LeaderboardData {
    std::vector<::App::LeaderboardRankItem> LeaderboardRankItems;
    std::optional<::App::LeaderboardRankItem> MyRankItem;
};

// The rankings and profile cards fetched during one opening of the leaderboard
// screen, one per kind and user, and the player's server.
class LeaderboardModel final : public Oru::Core::Architecture::AbstractModel {
public:
    void SetServerId(std::int32_t id) { _serverId = id; }
    std::int32_t GetServerId() const { return _serverId; }
    // Empties the rankings and the cards.
    void Clear();
    void SetLeaderboardRankItems(std::int32_t leaderboardType, std::shared_ptr<const LeaderboardData> data);
    // Null when the kind was not fetched since the last Clear.
    std::shared_ptr<const LeaderboardData> GetLeaderboardRankItems(std::int32_t leaderboardType) const;
    // A ranking of a reply, at most the reply-list bound of entries; none of
    // its own when the reply names none.
    static std::shared_ptr<const LeaderboardData> FromReply(const ::Server::GetLeaderboardResponse& reply);
    void SetIndividuationViewData(std::int64_t uid, Common::IndividuationViewData data);
    // Null when the user's card was not fetched since the last Clear.
    const Common::IndividuationViewData* GetIndividuationViewData(std::int64_t uid) const;
    void LoadData(const ::App::ServerData* data);

protected:
    void OnInit() override;

private:
    std::map<std::int32_t, std::shared_ptr<const LeaderboardData>> _leaderboardRankItems;
    std::map<std::int64_t, Common::IndividuationViewData> _individuationViewDatas;
    std::int32_t _serverId = 0;
};

}  // namespace App::Runtime::Arena
