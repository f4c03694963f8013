/*
 * Declares one asynchronous call per battle request, all built on the Send of ApiBase. The methods
 * return void, so success, failure and reply data can reach the caller only through the
 * ReplyCallback, which is the last parameter throughout. The class adds no fields of its own, and
 * no order between calls is enforced here.
 */
#pragma once
#include <cstdint>

#include "Oru/App/Net/ApiBase.h"

namespace App::Runtime::BattleModes {

// The battle service: the challenges and results of every battle mode, the
// chapter sweeps, the per-minute sync, the shop refresh and the battle speed.
// In the battle-mode layer, as the chapters, the dungeons and the arena all send through it.
class CombatApi : public Oru::App::ApiBase {
public:
    void ChapterChallenge(std::int32_t ChapterId, Oru::App::ReplyCallback callback);
    void ChapterSweep(std::int32_t ChapterId, Oru::App::ReplyCallback callback);
    void DoubleSweepReward(std::int32_t ChapterId, Oru::App::ReplyCallback callback);
    // ChallengeTime and GoldGain are both plain integers, so swapping them still compiles; check
    // the order at the call.
    void ChapterChallengeResult(std::int32_t ChapterId, bool IsPass, std::int32_t ChallengeTime,
                                std::int64_t GoldGain, Oru::App::ReplyCallback callback);
    // The order differs from the result calls: the time comes first and the chapter type third.
    void BattleInfoSync(std::int32_t ChallengeTime, std::int64_t GoldGain, std::int32_t ChapterType,
                        bool IsQuickBattle, Oru::App::ReplyCallback callback);
    void BattleShopRefresh(std::int32_t id, std::int64_t num, Oru::App::ReplyCallback callback);
    void BattleDoubleReward(Oru::App::ReplyCallback callback);
    void EliteChapterChallenge(std::int32_t EliteChapterId, Oru::App::ReplyCallback callback);
    void EliteChapterChallengeResult(std::int32_t EliteChapterId, bool IsPass, std::int32_t ChallengeTime,
                                     std::int64_t GoldGain, Oru::App::ReplyCallback callback);
    void SetDoubleSpeedBattle(bool isDoubleSpeedBattle, Oru::App::ReplyCallback callback);
    void ArtifactDungeonChallenge(std::int32_t ArtifactDungeonLevelId, Oru::App::ReplyCallback callback);
    void ArtifactDungeonChallengeResult(std::int32_t ArtifactDungeonLevelId, bool IsSuccess,
                                        Oru::App::ReplyCallback callback);
    void GodWarDungeonChallengeResult(std::int32_t dungeonId, Oru::App::ReplyCallback callback);
    void LavaSecretDungeonChallengeResult(std::int32_t dungeonId, Oru::App::ReplyCallback callback);
    void ArenaChallenge(std::int64_t challengeArenaID, bool isRefreshChallengePlayerData,
                        Oru::App::ReplyCallback callback);
    // SelfArenaID and ChallengeArenaID share one type and stand side by side, so the compiler
    // cannot catch a swap.
    void ArenaChallengeResult(bool IsVictory, std::int64_t SelfArenaID, std::int64_t ChallengeArenaID,
                              bool IsRevenge, Oru::App::ReplyCallback callback);
};

}  // namespace App::Runtime::BattleModes
