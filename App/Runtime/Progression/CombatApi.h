/*
 * Declares one call per chapter battle request; each returns nothing and leaves its outcome to the
 * ReplyCallback. Normal and elite chapters have separate calls, and a challenge is later closed by
 * the matching result call.
 */
#pragma once
#include <cstdint>

#include "Oru/App/Net/ApiBase.h"

namespace App::Runtime::Progression {

// The battle service of chapters: challenges, results, sweeps and the
// per-minute sync; the dungeons and the arena send their own.
class CombatApi : public Oru::App::ApiBase {
public:
    void ChapterChallenge(std::int32_t ChapterId, Oru::App::ReplyCallback callback);
    void ChapterSweep(std::int32_t ChapterId, Oru::App::ReplyCallback callback);
    void DoubleSweepReward(std::int32_t ChapterId, Oru::App::ReplyCallback callback);
    // ChallengeTime is in whole seconds, and IsPass is false for a give-up as well as for a loss.
    void ChapterChallengeResult(std::int32_t ChapterId, bool IsPass, std::int32_t ChallengeTime,
                                std::int64_t GoldGain, Oru::App::ReplyCallback callback);
    // ChapterType is the integer value of Battle::BattleChapterType.
    void BattleInfoSync(std::int32_t ChallengeTime, std::int64_t GoldGain, std::int32_t ChapterType,
                        bool IsQuickBattle, Oru::App::ReplyCallback callback);
    void BattleShopRefresh(std::int32_t id, std::int64_t num, Oru::App::ReplyCallback callback);
    void BattleDoubleReward(Oru::App::ReplyCallback callback);
    void EliteChapterChallenge(std::int32_t EliteChapterId, Oru::App::ReplyCallback callback);
    void EliteChapterChallengeResult(std::int32_t EliteChapterId, bool IsPass, std::int32_t ChallengeTime,
                                     std::int64_t GoldGain, Oru::App::ReplyCallback callback);
    // Takes the state to set, not a request to flip it.
    void SetDoubleSpeedBattle(bool isDoubleSpeedBattle, Oru::App::ReplyCallback callback);
};

}  // namespace App::Runtime::Progression
