/*
 * Turns each chapter battle operation into a protobuf request and passes it to Send with its
 * endpoint and the caller's reply callback. This code keeps no state between calls and checks no
 * argument, so the caller must settle energy, progress and running battles first. The methods
 * return nothing, so an outcome is seen only in the callback.
 */
#include "App/Runtime/Progression/CombatApi.h"
#include "App/Protobuf/Endpoints.h"

#include <utility>

namespace App::Runtime::Progression {

using Oru::App::ReplyCallback;

// The callback is taken by value and moved into Send, so it must not be used after that call.
void CombatApi::ChapterChallenge(std::int32_t ChapterId, ReplyCallback callback) {
    ::Client::ChapterChallengeRequest req;
    req.set_chapterid(ChapterId);
    Send(Oru::Endpoints::kChapterChallenge, req, std::move(callback));
}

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

// Reports a pass and a failure alike, told apart by IsPass; the reply carries the progress that
// CombatPrepareSystem::ChapterResult publishes.
void CombatApi::ChapterChallengeResult(std::int32_t ChapterId, bool IsPass, std::int32_t ChallengeTime,
                                       std::int64_t GoldGain, ReplyCallback callback) {
    ::Client::ChapterChallengeResultRequest req;
    req.set_chapterid(ChapterId);
    req.set_issuc(IsPass);
    // Despite its name, processstate carries the battle time, which CombatPrepareSystem passes in
    // whole seconds.
    req.set_processstate(ChallengeTime);
    req.set_goldgain(GoldGain);
    Send(Oru::Endpoints::kChapterChallengeResult, req, std::move(callback));
}

// Names no chapter, unlike the result calls: just the battle kind with its time and gold so far.
void CombatApi::BattleInfoSync(std::int32_t ChallengeTime, std::int64_t GoldGain, std::int32_t ChapterType,
                               bool IsQuickBattle, ReplyCallback callback) {
    ::Client::BattleInfoSyncRequest req;
    req.set_processstate(ChallengeTime);
    req.set_goldgain(GoldGain);
    // This is the integer value of Battle::BattleChapterType, so renumbering that enum changes
    // what is sent.
    req.set_chaptertype(ChapterType);
    req.set_isquickbattle(IsQuickBattle);
    Send(Oru::Endpoints::kBattleInfoSync, req, std::move(callback));
}

void CombatApi::BattleShopRefresh(std::int32_t id, std::int64_t num, ReplyCallback callback) {
    ::Client::BattleShopRefreshRequest req;
    req.set_itemid(id);
    req.set_num(num);
    Send(Oru::Endpoints::kBattleShopRefresh, req, std::move(callback));
}

void CombatApi::BattleDoubleReward(ReplyCallback callback) {
    Send(Oru::Endpoints::kBattleDoubleReward, ::Client::BattleDoubleRewardRequest(), std::move(callback));
}

// Elite chapters have their own id field and endpoint, so their ids must not go through
// ChapterChallenge.
void CombatApi::EliteChapterChallenge(std::int32_t EliteChapterId, ReplyCallback callback) {
    ::Client::EliteChapterChallengeRequest req;
    req.set_elitechapterid(EliteChapterId);
    Send(Oru::Endpoints::kEliteChapterChallenge, req, std::move(callback));
}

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

void CombatApi::SetDoubleSpeedBattle(bool isDoubleSpeedBattle, ReplyCallback callback) {
    ::Client::SetDoubleSpeedBattleRequest req;
    // Carries the wanted state and not a toggle; the caller passes the opposite of its stored
    // choice.
    req.set_isdoublespeedbattle(isDoubleSpeedBattle);
    Send(Oru::Endpoints::kSetDoubleSpeedBattle, req, std::move(callback));
}

}  // namespace App::Runtime::Progression
