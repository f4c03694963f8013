/*
 * Holds the player's lava dungeon progress, selections and claims, and answers queries by joining
 * them with the config tables. The login record fills most fields together; later replies each
 * touch only the part they carry, and id lists and fund states go through the shared reply checks
 * first. Apart from the red dot signal after a battle result, nothing here announces a change, so
 * whoever applies a claim reply must send its events afterwards.
 */
#include "App/Runtime/Dungeons/LavaSecretDungeonModel.h"

#include <fmt/format.h>

#include <algorithm>

#include "App/Config/ConfigManager.h"
#include "App/Config/Gen/TableClasses.h"
#include "App/Runtime/Common/ReplyLists.h"
#include "App/Runtime/Dungeons/DungeonReplyChecks.h"
#include "App/Runtime/Dungeons/LavaSecretDungeonEvents.h"
#include "Oru/App/Api/UserApi.h"
#include "Oru/Core/Utils/TimeUtil.h"
#include "Vell/Core/DeviceClock.h"
#include "Vell/Core/Log.h"

namespace App::Runtime::Dungeons {

namespace {

const cfg::Tables* Tables() {
    return Oru::App::Config::ConfigManager::Tables();
}

namespace Check = ReplyChecks;

}  // namespace

// Also clears SkipEmbattle, which neither the login record nor a reply handler here writes.
void LavaSecretDungeonModel::Reset() {
    CurrLevel = 0;
    PassHighestLevel = 0;
    Cheats.clear();
    Skills.clear();
    ReceivedRewards.clear();
    SkipEmbattle = false;
    GrowthFundRewardState.clear();
    GrowthFundIsUnlock = false;
}

Vell::Lang::DateTime LavaSecretDungeonModel::GetNowTime() const {
    return Oru::Core::Utils::TimeUtil::ToLocalDateTime(Vell::DeviceClock::UnixSeconds());
}

void LavaSecretDungeonModel::LoadData() {
    // The pointer is only borrowed for this call: it comes from a temporary that ends with the
    // statement, and the overload keeps no pointer to the record.
    LoadData(Oru::App::Api::UserApi::Instance()
                 .GetFromLoginData<::Server::GetLavaSecretDungeonDataResponse>()
                 .get());
}

void LavaSecretDungeonModel::LoadData(const ::Server::GetLavaSecretDungeonDataResponse* data) {
    if (!data) {
        Vell::Log::Error("熔火秘境数据不存在");
        return;
    }
    CurrLevel = data->currlevel();
    PassHighestLevel = data->passhighestlevel();
    Check::Bounded(Cheats, data->cheats(), "lava: stored cheats");
    Check::Bounded(Skills, data->skills(), "lava: stored skills");
    SetReceivedRewards(data->receivedrewards());
    GrowthFundIsUnlock = data->growthfundisunlock();
    SetFundStates(data->growthfundrewardstate());
}

void LavaSecretDungeonModel::UpdateBattleResultData(
    const ::Server::LavaSecretDungeonChallengeResponse* resp) {
    if (!resp) return;
    CurrLevel = resp->currlevel();
    PassHighestLevel = resp->passhighestlevel();
    // The highest passed floor decides which fund tiers are within reach, so the signal goes out
    // after both levels are stored.
    SendEvent(LavaSecretGrowthFundRedDotEvent{});
}

void LavaSecretDungeonModel::SetReceivedRewards(const google::protobuf::RepeatedField<std::int32_t>& ids) {
    Check::Bounded(ReceivedRewards, ids, "lava: claimed floor rewards");
}

bool LavaSecretDungeonModel::IsReceived(std::int32_t rewardId) const {
    return std::find(ReceivedRewards.begin(), ReceivedRewards.end(), rewardId) != ReceivedRewards.end();
}

const cfg::LavaSecretDungeonCfg* LavaSecretDungeonModel::CurrLavaSecretDungeonCfg() const {
    const cfg::Tables* t = Tables();
    return t && t->LavaSecretDungeon() ? t->LavaSecretDungeon()->GetByID(CurrLevel) : nullptr;
}

const cfg::LavaSecretDungeonCfg* LavaSecretDungeonModel::HighestDungeonCfg() const {
    const cfg::Tables* t = Tables();
    return t && t->LavaSecretDungeon() ? t->LavaSecretDungeon()->GetByID(PassHighestLevel) : nullptr;
}

// With no tables or no row for the current floor the limit is 0, and MaxSkillPoint follows the
// same rule.
std::int32_t LavaSecretDungeonModel::MaxCheatsPoint() const {
    const cfg::LavaSecretDungeonCfg* c = CurrLavaSecretDungeonCfg();
    return c ? c->CheatsPoint : 0;
}

std::int32_t LavaSecretDungeonModel::MaxSkillPoint() const {
    const cfg::LavaSecretDungeonCfg* c = CurrLavaSecretDungeonCfg();
    return c ? c->SkillStar : 0;
}

// Gives -1 for index 1 while the fund is locked, otherwise the claim bit at RewardIndex in the
// row's mask: 1 for claimed, 0 for not. With the fund unlocked, a mask of 2 gives 0 for index 0
// and 1 for index 1; with it locked, index 1 gives -1 whatever the mask holds. A row with no entry
// counts as unclaimed.
std::int32_t LavaSecretDungeonModel::RewardState(std::int32_t RewardId, std::int32_t RewardIndex) const {
    if (RewardIndex == 1 && !GrowthFundIsUnlock) return -1;
    const auto it = GrowthFundRewardState.find(RewardId);
    if (it == GrowthFundRewardState.end()) return 0;
    // A bit the mask does not have reads as not set.
    if (RewardIndex < 0 || RewardIndex > 31) return 0;
    return static_cast<std::int32_t>((static_cast<std::uint32_t>(it->second) >> RewardIndex) & 1u);
}

// A single claim's reply names one row and its state, whereas the quick claim below brings a list
// that takes the same path as the login record.
void LavaSecretDungeonModel::UpdateTokenRewardState(
    const ::Server::ReceiveLavaSecretDungeonGrowthFundRewardResponse& resp) {
    Check::FundClaim(GrowthFundRewardState, resp.growthrewardid(), resp.growthrewardstate(),
                     "lava: growth fund");
}

void LavaSecretDungeonModel::UpdateTokenRewardStates(
    const ::Server::QuickReceiveLavaSecretDungeonGrowthFundRewardResponse& resp) {
    SetFundStates(resp.tokenrewardstates());
}

void LavaSecretDungeonModel::SetFundStates(const FundStates& states) {
    Check::FundStates(GrowthFundRewardState, states, "lava: growth fund");
}

void LavaSecretDungeonModel::ApplyCheats(const ::Server::ChangeLavaSecretDungeonCheatsResponse& resp) {
    Check::Bounded(Cheats, resp.cheats(), "lava: stored cheats");
}

void LavaSecretDungeonModel::ApplySkills(const ::Server::ChangeLavaSecretDungeonSkillsResponse& resp) {
    Check::Bounded(Skills, resp.skills(), "lava: stored skills");
}

}  // namespace App::Runtime::Dungeons
