#include "App/Runtime/Progression/CombatApi.h"

#include <utility>

namespace App::Runtime::Progression {

using Oru::App::ReplyCallback;

void CombatApi::ChapterChallenge(std::int32_t ChapterId, ReplyCallback callback) {
    ::Client::ChapterChallengeRequest req;
    req.set_chapterid(ChapterId);
    Send("api/v1/ComBat/ChapterChallenge", req, std::move(callback));
}

void CombatApi::ChapterSweep(std::int32_t ChapterId, ReplyCallback callback) {
    ::Client::ChapterSweepRequest req;
    req.set_chapterid(ChapterId);
    Send("api/v1/ComBat/ChapterSweep", req, std::move(callback));
}

void CombatApi::DoubleSweepReward(std::int32_t ChapterId, ReplyCallback callback) {
    ::Client::DoubleSweepRewardRequest req;
    req.set_chapterid(ChapterId);
    Send("api/v1/ComBat/DoubleSweepReward", req, std::move(callback));
}

void CombatApi::ChapterChallengeResult(std::int32_t ChapterId, bool IsPass, std::int32_t ChallengeTime,
                                       std::int64_t GoldGain, ReplyCallback callback) {
    ::Client::ChapterChallengeResultRequest req;
    req.set_chapterid(ChapterId);
    req.set_issuc(IsPass);
    req.set_processstate(ChallengeTime);
    req.set_goldgain(GoldGain);
    Send("api/v1/ComBat/ChapterChallengeResult", req, std::move(callback));
}

void CombatApi::BattleInfoSync(std::int32_t ChallengeTime, std::int64_t GoldGain, std::int32_t ChapterType,
                               bool IsQuickBattle, ReplyCallback callback) {
    ::Client::BattleInfoSyncRequest req;
    req.set_processstate(ChallengeTime);
    req.set_goldgain(GoldGain);
    req.set_chaptertype(ChapterType);
    req.set_isquickbattle(IsQuickBattle);
    Send("api/v1/ComBat/BattleInfoSync", req, std::move(callback));
}

void CombatApi::BattleShopRefresh(std::int32_t id, std::int64_t num, ReplyCallback callback) {
    ::Client::BattleShopRefreshRequest req;
    req.set_itemid(id);
    req.set_num(num);
    Send("api/v1/ComBat/BattleShopRefresh", req, std::move(callback));
}

void CombatApi::BattleDoubleReward(ReplyCallback callback) {
    Send("api/v1/ComBat/BattleDoubleReward", ::Client::BattleDoubleRewardRequest(), std::move(callback));
}

void CombatApi::EliteChapterChallenge(std::int32_t EliteChapterId, ReplyCallback callback) {
    ::Client::EliteChapterChallengeRequest req;
    req.set_elitechapterid(EliteChapterId);
    Send("api/v1/ComBat/EliteChapterChallenge", req, std::move(callback));
}

void CombatApi::EliteChapterChallengeResult(std::int32_t EliteChapterId, bool IsPass,
                                            std::int32_t ChallengeTime, std::int64_t GoldGain,
                                            ReplyCallback callback) {
    ::Client::EliteChapterChallengeResultRequest req;
    req.set_elitechapterid(EliteChapterId);
    req.set_issuc(IsPass);
    req.set_processstate(ChallengeTime);
    req.set_goldgain(GoldGain);
    Send("api/v1/ComBat/EliteChapterChallengeResult", req, std::move(callback));
}

void CombatApi::SetDoubleSpeedBattle(bool isDoubleSpeedBattle, ReplyCallback callback) {
    ::Client::SetDoubleSpeedBattleRequest req;
    req.set_isdoublespeedbattle(isDoubleSpeedBattle);
    Send("api/v1/ComBat/SetDoubleSpeedBattle", req, std::move(callback));
}

}  // namespace App::Runtime::Progression
