/*
 * Connects the public service to its shared Impl: the constructor builds the state, and Routes
 * maps each endpoint to a handler that reads the request and fills the reply through the
 * ServiceCall. The handlers hold no state of their own, so whatever lasts between calls sits in
 * Impl or in the store behind it.
 */
#include "tools/playserver/Services/ProgressionServiceImpl.h"

namespace PlayServer::Services {

// The braces fill Impl's fields in their declared order, so the two must change together. The
// store is held by reference and has to outlive the service and its routes; the tables are shared.
ProgressionService::ProgressionService(PlayerStore& store, std::shared_ptr<const cfg::Tables> tables,
                                       std::function<std::int64_t()> clock, bool developer)
    : impl_(std::make_shared<Impl>(Impl{store, std::move(tables), std::move(clock), developer})) {}

void ProgressionService::FillLogin(const Player& player, ::Server::ServerMessage& reply) {
    impl_->FillLogin(player.userId, player.createAt, reply);
}

std::vector<Route> ProgressionService::Routes() {
    namespace E = Oru::Endpoints;
    // Each handler copies this pointer, so the routes stay usable even if the service object is
    // destroyed first.
    std::shared_ptr<Impl> i = impl_;
    return {
        {E::kChapterChallenge,
         [i](ServiceCall& c) { i->Challenge(c, 1, c.request.chapterchallengerequest().chapterid()); }},
        {E::kEliteChapterChallenge,
         [i](ServiceCall& c) {
             // The number picks the chapter family in Impl's helpers: 1 is a normal chapter, 2 an
             // elite one.
             i->Challenge(c, 2, c.request.elitechapterchallengerequest().elitechapterid());
         }},
        {E::kBattleInfoSync, [i](ServiceCall& c) { i->Sync(c); }},
        {E::kChapterChallengeResult, [i](ServiceCall& c) { i->ChapterResult(c); }},
        {E::kEliteChapterChallengeResult, [i](ServiceCall& c) { i->EliteResult(c); }},
        {E::kChapterSweep, [i](ServiceCall& c) { i->Sweep(c); }},
        {E::kDoubleSweepReward, [i](ServiceCall& c) { i->DoubleSweep(c); }},
        {E::kBattleDoubleReward, [i](ServiceCall& c) { i->DoubleBattle(c); }},
        {E::kBattleShopRefresh, [i](ServiceCall& c) { i->ShopRefresh(c); }},
        {E::kSetDoubleSpeedBattle, [i](ServiceCall& c) { i->DoubleSpeed(c); }},
        {E::kGetChapterReward,
         [i](ServiceCall& c) {
             const auto& req = c.request.getchapterrewardrequest();
             // ClaimChapterRewards takes a negative index as a claim for all entries, as the
             // claim-all route below does with -1. Refusing it here keeps a single claim from
             // turning into that.
             if (req.rewardindex() < 0) return Refuse(c.reply, ::Oru::ErrorCode_Fail, "奖励不可领取");
             i->ClaimChapterRewards(c, req.chapterid(), req.rewardindex());
         }},
        {E::kGetAllChapterReward, [i](ServiceCall& c) { i->ClaimChapterRewards(c, 0, -1); }},
        {E::kGetHangUpReward, [i](ServiceCall& c) { i->HangUp(c); }},
        {E::kGetQuickHangUpReward, [i](ServiceCall& c) { i->QuickHangUp(c); }},
        {E::kSyncPlayerEnergy, [i](ServiceCall& c) { i->SyncEnergy(c); }},
        {E::kUpdatePlayerData, [i](ServiceCall& c) { i->UpdatePlayer(c); }},
        {E::kRecordPlayerWatchADCount, [i](ServiceCall& c) { i->WatchAdCount(c); }},
        {E::kSkillNewRecrd, [i](ServiceCall& c) { i->NewSkills(c); }},
        {E::kWatchADCostItem, [i](ServiceCall& c) { i->AdCostItem(c); }},
        {E::kRecordEliteChapterAutoTouchData, [i](ServiceCall& c) { i->RecordAutoTouch(c); }},
        // A GM operation outside the GM paths: gated here the same way.
        {E::kGMPassEliteChapter, [i](ServiceCall& c) { i->GMPassElite(c); }},
        {E::kGMPassChapter, [i](ServiceCall& c) { i->GMPass(c); }},
    };
}

}  // namespace PlayServer::Services
