/*
 * Each method packs its arguments into one protobuf request and hands it, with an endpoint
 * constant and the reply callback, to Send, which the class inherits from ApiBase. The methods
 * keep no state and check nothing, so ids, times and gold amounts go out as the caller gives them.
 * None of them returns a result or waits for one: the caller learns the outcome through the
 * callback. A new call needs its request type and its endpoint to be picked as a pair.
 */
#include "App/Runtime/BattleModes/CombatApi.h"
#include "App/Protobuf/Endpoints.h"

#include <utility>

namespace App::Runtime::BattleModes {

using Oru::App::ReplyCallback;

// The request is a local that is gone when the method returns, here and in the methods below, so
// whatever Send needs of it later has to be taken during the call.
void CombatApi::ChapterChallenge(std::int32_t ChapterId, ReplyCallback callback) {
    ::Client::ChapterChallengeRequest req;
    req.set_chapterid(ChapterId);
    // The callback is taken by value and moved on, so it must not be used after this line.
    Send(Oru::Endpoints::kChapterChallenge, req, std::move(callback));
}

// Carries the same single field as the challenge; the request type and the endpoint are what tell
// the two apart.
void CombatApi::ChapterSweep(std::int32_t ChapterId, ReplyCallback callback) {
    ::Client::ChapterSweepRequest req;
    req.set_chapterid(ChapterId);
    Send(Oru::Endpoints::kChapterSweep, req, std::move(callback));
}

void CombatApi::DoubleSweepReward(std::int32_t ChapterId, ReplyCallback callback) {
    ::Client::DoubleSweepRewardRequest req;
    req.set_chapterid(ChapterId);
    Send(Oru::Endpoints::kDoubleSweepReward, req, std::move(callback));
}

// The argument names differ from the field names: IsPass goes into issuc and ChallengeTime into
// processstate. Look for those two when matching a call to its message.
void CombatApi::ChapterChallengeResult(std::int32_t ChapterId, bool IsPass, std::int32_t ChallengeTime,
                                       std::int64_t GoldGain, ReplyCallback callback) {
    ::Client::ChapterChallengeResultRequest req;
    req.set_chapterid(ChapterId);
    req.set_issuc(IsPass);
    req.set_processstate(ChallengeTime);
    req.set_goldgain(GoldGain);
    Send(Oru::Endpoints::kChapterChallengeResult, req, std::move(callback));
}

// Uses the same processstate and goldgain fields as the chapter result, but carries no chapter id,
// only the chapter type and the quick-battle flag.
void CombatApi::BattleInfoSync(std::int32_t ChallengeTime, std::int64_t GoldGain, std::int32_t ChapterType,
                               bool IsQuickBattle, ReplyCallback callback) {
    ::Client::BattleInfoSyncRequest req;
    req.set_processstate(ChallengeTime);
    req.set_goldgain(GoldGain);
    req.set_chaptertype(ChapterType);
    req.set_isquickbattle(IsQuickBattle);
    Send(Oru::Endpoints::kBattleInfoSync, req, std::move(callback));
}

// The id travels as itemid. The amount is 64 bits wide while the id is 32, so a mix-up of the two
// can narrow a value silently.
void CombatApi::BattleShopRefresh(std::int32_t id, std::int64_t num, ReplyCallback callback) {
    ::Client::BattleShopRefreshRequest req;
    req.set_itemid(id);
    req.set_num(num);
    Send(Oru::Endpoints::kBattleShopRefresh, req, std::move(callback));
}

void CombatApi::BattleDoubleReward(ReplyCallback callback) {
    // There is nothing to fill in, so a temporary empty request is passed; it lives until the end
    // of this statement.
    Send(Oru::Endpoints::kBattleDoubleReward, ::Client::BattleDoubleRewardRequest(), std::move(callback));
}

void CombatApi::EliteChapterChallenge(std::int32_t EliteChapterId, ReplyCallback callback) {
    ::Client::EliteChapterChallengeRequest req;
    req.set_elitechapterid(EliteChapterId);
    Send(Oru::Endpoints::kEliteChapterChallenge, req, std::move(callback));
}

// Mirrors the chapter result field by field, except that the id goes into elitechapterid and the
// message and endpoint are the elite ones.
void CombatApi::EliteChapterChallengeResult(std::int32_t EliteChapterId, bool IsPass,
                                            std::int32_t ChallengeTime, std::int64_t GoldGain,
                                            ReplyCallback callback) {
    ::Client::EliteChapterChallengeResultRequest req;
    req.set_elitechapterid(EliteChapterId);
    req.set_issuc(IsPass);
    req.set_processstate(ChallengeTime);
    req.set_goldgain(GoldGain);
    Send(Oru::Endpoints::kEliteChapterChallengeResult, req, std::move(callback));
}

// Sends the wanted state itself and not a toggle, so repeating a call asks for the same setting.
void CombatApi::SetDoubleSpeedBattle(bool isDoubleSpeedBattle, ReplyCallback callback) {
    ::Client::SetDoubleSpeedBattleRequest req;
    req.set_isdoublespeedbattle(isDoubleSpeedBattle);
    Send(Oru::Endpoints::kSetDoubleSpeedBattle, req, std::move(callback));
}

void CombatApi::ArtifactDungeonChallenge(std::int32_t ArtifactDungeonLevelId, ReplyCallback callback) {
    ::Client::ArtifactDungeonChallengeRequest req;
    req.set_artifactdungeonlevelid(ArtifactDungeonLevelId);
    Send(Oru::Endpoints::kArtifactDungeonChallenge, req, std::move(callback));
}

// The outcome field here is issuccess, unlike the issuc of the chapter results, and neither time
// nor gold is sent.
void CombatApi::ArtifactDungeonChallengeResult(std::int32_t ArtifactDungeonLevelId, bool IsSuccess,
                                               ReplyCallback callback) {
    ::Client::ArtifactDungeonChallengeResultRequest req;
    req.set_artifactdungeonlevelid(ArtifactDungeonLevelId);
    req.set_issuccess(IsSuccess);
    Send(Oru::Endpoints::kArtifactDungeonChallengeResult, req, std::move(callback));
}

// The message is named BattleResult while the endpoint is named ChallengeResult. Only the dungeon
// id is sent, with no flag for the outcome.
void CombatApi::GodWarDungeonChallengeResult(std::int32_t dungeonId, ReplyCallback callback) {
    ::Client::GodWarDungeonBattleResultRequest req;
    req.set_dungeonid(dungeonId);
    Send(Oru::Endpoints::kGodWarDungeonChallengeResult, req, std::move(callback));
}

// Fills the Challenge request type although the method and the endpoint carry Result in their
// names; the dungeon id is its one argument.
void CombatApi::LavaSecretDungeonChallengeResult(std::int32_t dungeonId, ReplyCallback callback) {
    ::Client::LavaSecretDungeonChallengeRequest req;
    req.set_dungeonid(dungeonId);
    Send(Oru::Endpoints::kLavaSecretDungeonChallengeResult, req, std::move(callback));
}

// Arena ids are 64 bits wide, unlike the chapter and dungeon ids, and must not pass through a
// 32-bit variable on the way here.
void CombatApi::ArenaChallenge(std::int64_t challengeArenaID, bool isRefreshChallengePlayerData,
                               ReplyCallback callback) {
    ::Client::ArenaChallengeRequest req;
    req.set_challengearenaid(challengeArenaID);
    req.set_isrefreshchallengeplayerdata(isRefreshChallengePlayerData);
    Send(Oru::Endpoints::kArenaChallenge, req, std::move(callback));
}

// Names both sides by arena id, so the receiver can tell whose victory IsVictory describes only if
// the two ids are in the right order.
void CombatApi::ArenaChallengeResult(bool IsVictory, std::int64_t SelfArenaID, std::int64_t ChallengeArenaID,
                                     bool IsRevenge, ReplyCallback callback) {
    ::Client::ArenaChallengeResultRequest req;
    req.set_isvictory(IsVictory);
    req.set_selfarenaid(SelfArenaID);
    req.set_challengearenaid(ChallengeArenaID);
    req.set_isrevenge(IsRevenge);
    Send(Oru::Endpoints::kArenaChallengeResult, req, std::move(callback));
}

}  // namespace App::Runtime::BattleModes
