#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

#include "App/Runtime/Arena/ArenaApi.h"
#include "App/Runtime/Arena/LeaderBoardApi.h"
#include "App/Runtime/Arena/LeaderboardModel.h"
#include "Oru/Core/Architecture/AbstractBases.h"

namespace App::Runtime::Arena {

class ArenaModel;

struct LeaderboardSystemHooks {
    // The account's user id; 0 without a stored account.
    std::function<std::int64_t()> UserId;
};

// The leaderboard screen's rankings and players' profile cards, fetched once
// per kind or user and opening.
class LeaderboardSystem : public Oru::Core::Architecture::AbstractSystem {
public:
    // The first hundred ranks.
    static constexpr std::int32_t kFirst = 1;
    static constexpr std::int32_t kLast = 100;

    LeaderboardSystem();
    LeaderboardSystemHooks Hooks;
    void SetApi(std::unique_ptr<LeaderBoardApi> api) { _leaderBoardApi = std::move(api); }
    void SetArenaApi(std::unique_ptr<ArenaApi> api) { _arenaApi = std::move(api); }

    // Called each time the leaderboard screen is shown.
    void Clear();
    void OnServerData(const google::protobuf::Message& o);
    // At once from the cache, else after a successful reply; never after a
    // failed one, which calls `Failed` instead (when given) with the reply, or
    // null when none came.
    void GetLeaderboardRankItems(std::int32_t leaderboardType,
                                 std::function<void(std::shared_ptr<const LeaderboardData>)> Callback,
                                 std::function<void(const Oru::App::ReplyPtr&)> Failed = {});
    // At once from the cache, else after a successful reply with a loadout;
    // none for a robot, which is never cached; never after a failed or empty reply.
    void GetIndividuationViewData(std::int64_t uid,
                                  std::function<void(std::optional<Common::IndividuationViewData>)> Callback);

protected:
    void OnInit() override;

private:
    LeaderboardModel* _leaderboardModel = nullptr;
    ArenaModel* _arenaModel = nullptr;
    std::unique_ptr<LeaderBoardApi> _leaderBoardApi;
    std::unique_ptr<ArenaApi> _arenaApi;
    // Replies that come after the system is gone touch nothing.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace App::Runtime::Arena
