#pragma once
#include <string>

#include "App/Protobuf/Server.pb.h"

namespace PlayServer {

// One kind of a player's stored record: its key in the store and the type it
// holds, an encoded message or, for a few, plain text.
template <class T>
struct RecordOf {
    const char* key;
};

namespace Records {
inline constexpr RecordOf<::Server::PlayerInfoDataResponse> kPlayer{"player"};
inline constexpr RecordOf<::Server::ChapterDataResponse> kChapters{"chapter"};
inline constexpr RecordOf<::Server::EliteChapterDataResponse> kEliteChapters{"elite"};
inline constexpr RecordOf<::Server::CombatDataResponse> kCombat{"combat"};
inline constexpr RecordOf<::Server::GetCardDataResponse> kCards{"card"};
// The first-charge gift offered and whether it is bought; the cards sell it, the activities report it.
inline constexpr RecordOf<::Server::ChargeGiftData> kChargeGift{"chargeGift"};
inline constexpr RecordOf<::Server::GetHeroDataListResponse> kHeroes{"heroes"};
// The skins and weapons held, with their stars and shards.
inline constexpr RecordOf<::Server::GetDecorationDataResponse> kDecorations{"decorations"};
inline constexpr RecordOf<::Server::GetPlayerEquipDataResponse> kEquipment{"equipment"};
// "nextPieceUid nextJewelUid draws": the equipment's uid counters and the
// draws taken from the player's equipment stream (its seed is the player's).
inline constexpr RecordOf<std::string> kEquipCounters{"equipCounters"};
inline constexpr RecordOf<::Server::GetAllTaskDataResponse> kTasks{"tasks"};
// The guide-task chain: every task's progress and claim, and the current one.
inline constexpr RecordOf<::Server::GetAllGuideTaskDataResponse> kGuideTasks{"guideTasks"};
// An imported grown player's mark: the chain starts all received.
inline constexpr RecordOf<std::string> kGuideTasksReceived{"guideTasksReceived"};
inline constexpr RecordOf<::Server::GetArtifactDataResponse> kArtifacts{"artifacts"};
// The drops a running battle has paid so far.
inline constexpr RecordOf<::Server::CommonReward> kBattleDrops{"battleDrops"};
// The running battle's paid shop rolls, "cheats,skills;" each.
inline constexpr RecordOf<std::string> kBattleShop{"battleShop"};
// A reward that may be paid once more: its offer and its items.
inline constexpr RecordOf<::Server::GetChapterRewardResponse> kSweepOffer{"sweep"};
inline constexpr RecordOf<::Server::CommonReward> kSweepReward{"sweepReward"};
inline constexpr RecordOf<::Server::GetChapterRewardResponse> kBattleResultOffer{"battleResult"};
inline constexpr RecordOf<::Server::CommonReward> kBattleResultReward{"battleResultReward"};
// The sharer an invited player was counted for, as its user id.
inline constexpr RecordOf<std::string> kInvitedBy{"invitedBy"};
// JSON lists of the completed guide groups and the guide steps paid.
inline constexpr RecordOf<std::string> kGuideGroups{"guideGroups"};
inline constexpr RecordOf<std::string> kGuideSteps{"guideSteps"};
// Each pet's level and battle flag (its copies are the bag's).
inline constexpr RecordOf<::Server::GetAllPetDataResponse> kPets{"pets"};
inline constexpr RecordOf<::Server::GetWingDataResponse> kWings{"wings"};
// Each cheat book's intensify level (its copies are the bag's).
inline constexpr RecordOf<::Server::GetAllCheatsDataResponse> kCheats{"cheats"};
// The vein state, every vein held and the growth fund's claims.
inline constexpr RecordOf<::Server::GetPlayerVeinDataInfoResponse> kVeins{"veins"};
// "nextOnlyId draws": the veins' uid counter and the draws taken from the player's vein stream.
inline constexpr RecordOf<std::string> kVeinCounters{"veinCounters"};
// The three dungeons' progress, each as its login record.
inline constexpr RecordOf<::Server::GetArtifactDungeonDataResponse> kArtifactDungeon{"artifactDungeon"};
inline constexpr RecordOf<::Server::GetGodWarDungeonDataResponse> kGodWarDungeon{"godWarDungeon"};
inline constexpr RecordOf<::Server::GetLavaSecretDungeonDataResponse> kLavaSecretDungeon{"lavaSecretDungeon"};
// "artifactLevel godWarLevel lavaLevel artifactDraws enhanceDraws": the level
// each dungeon admitted a battle of (0 none) and the draws taken from the
// player's artifact-drop and tower-enhancement streams.
inline constexpr RecordOf<std::string> kDungeonCounters{"dungeonCounters"};
// The player's arena state as its login record; BattlePlayerIds holds the
// opponents offered now.
inline constexpr RecordOf<::Server::GetPlayerArenaInfoDataResponse> kArena{"arena"};
// The defence history, newest first.
inline constexpr RecordOf<::Server::GetArenaBattleHistoryResponse> kArenaHistory{"arenaHistory"};
// "admitted revengeOk candidate freeRefresh exchanges exchangeDay draws": the
// opponent the server admitted a challenge against (0 none) and how it may be
// reported, whether a free refresh is owed, the token exchanges of
// exchangeDay and the draws taken from the player's arena stream.
inline constexpr RecordOf<std::string> kArenaCounters{"arenaCounters"};
// The player's name, worn and owned portraits, frames and titles, and the day's renames.
inline constexpr RecordOf<::App::IndividuationDataInfo> kProfile{"profile"};
// The shop's state as its login record, and the draws taken from the
// player's shop stream, in decimal.
inline constexpr RecordOf<::App::ShopInfoData> kShop{"shop"};
inline constexpr RecordOf<std::string> kShopDraws{"shopDraws"};
// The highest combat power the client reported, in decimal.
inline constexpr RecordOf<std::string> kHighestPower{"highestPower"};
}  // namespace Records

}  // namespace PlayServer
