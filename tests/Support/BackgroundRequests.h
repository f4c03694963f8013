#pragma once
#include <array>
#include <string_view>

namespace Oru::Test {

// What the features send on their own clocks from the start (energy sync, ads, rankings, day
// checks): a scripted server answers these so that a test hears only its own requests.
inline constexpr std::array<std::string_view, 20> kBackgroundRequests = {
    "/api/v1/player/SyncPlayerEnergy",
    "/api/v1/player/UpdatePlayerData",
    "/api/v1/ad/GetADInfo",
    "/api/v1/player/RecordPlayerWatchADCount",
    "/api/v1/user/heartbeat",
    "/api/v1/Leaderboard/GetLeaderBoardByRange",
    "/api/v1/Arena/UpdateNewDayData",
    "/api/v1/Arena/UpdateDayReward",
    "/api/v1/Arena/UpdateWeekReward",
    "/api/v1/Arena/UpdateWeekReset",
    "/api/v1/shop/EnterNewDay",
    "/api/v1/shop/RefreshXingShangRes",
    "/api/v1/task/TaskTimeChange",
    "/api/v1/ArtifactDungeon/RefreshArtifactDungeonShop",
    "/api/v1/ArtifactDungeon/RefreshArtifactDungeonTime",
    "/api/v1/GodWarDungeon/EnterNewDay",
    "/api/v1/operationActivity/UpdateOperationActivityNewDay",
    "/api/v1/SevenDayLogin/EnterNewDay",
    "/api/v1/Individuation/EnterNewDay",
    "/api/v1/Vein/EnterNewDay"};

}  // namespace Oru::Test
