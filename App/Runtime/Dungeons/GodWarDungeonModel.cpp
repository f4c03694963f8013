/*
 * Copies the tower state out of the login record and later server replies, and answers lookups
 * from that copy joined with the config tables. LoadData fills nearly everything at once, while
 * the Apply and Update methods overwrite just the fields their reply carries and leave the rest as
 * they were. Owned enhancements pass through EnhanceDataInfoToDatas, which drops repeated ids, and
 * are sorted by slot in a separate step. Apart from the battle result, the updates send no event,
 * so the caller has to announce them after the write.
 */
#include "App/Runtime/Dungeons/GodWarDungeonModel.h"

#include <fmt/format.h>

#include <algorithm>
#include <set>

#include "App/Config/ConfigManager.h"
#include "App/Config/Gen/TableClasses.h"
#include "App/Runtime/Common/ReplyLists.h"
#include "App/Runtime/Dungeons/DungeonReplyChecks.h"
#include "App/Runtime/Dungeons/GodWarDungeonEvents.h"
#include "Oru/App/Api/UserApi.h"
#include "Oru/Core/Utils/TimeUtil.h"
#include "Vell/Core/DeviceClock.h"
#include "Vell/Core/Log.h"

namespace App::Runtime::Dungeons {

namespace {

using Oru::Core::Utils::TimeUtil;

namespace Check = ReplyChecks;

const cfg::Tables* Tables() {
    return Oru::App::Config::ConfigManager::Tables();
}

std::int64_t DayStart(std::int64_t t) {
    return Check::Time(t, "god-war: the day start");
}

// Floors, points and offers are kept as sent; a floor the tables lack is skipped where it is used.
std::int32_t Points(std::int32_t n) {
    return n;
}

// The second argument is unnamed and ignored; the id comes back unchanged, even when the tables
// have no such floor.
std::int32_t Floor(std::int32_t id, const char*) {
    return id;
}

void Floors(std::vector<std::int32_t>& to, const google::protobuf::RepeatedField<std::int32_t>& from) {
    Check::Bounded(to, from, "god-war: rewarded floors");
}

void Pool(std::vector<std::int32_t>& to, const google::protobuf::RepeatedField<std::int32_t>& from) {
    Check::Bounded(to, from, "god-war: offered enhancements");
}

}  // namespace

// Returns the fields to their declared defaults, including SkipEmbattle, which no server reply
// here writes. No event is sent.
void GodWarDungeonModel::Reset() {
    LastLoginTime = 0;
    PassHighestLevel = 0;
    CurrLevel = 0;
    TodayIsChallenge = false;
    ReceivedRewardLevels.clear();
    EnhancePoint = 0;
    HaveEnhances.clear();
    EnhancePool.clear();
    Cheats.clear();
    Skills.clear();
    SkipEmbattle = false;
    GrowthFundRewardState.clear();
    GrowthFundIsUnlock = false;
}

// The raw pointer is needed just for the length of the call: the other overload copies values out
// and keeps no reference to the record.
void GodWarDungeonModel::LoadData() {
    LoadData(
        Oru::App::Api::UserApi::Instance().GetFromLoginData<::Server::GetGodWarDungeonDataResponse>().get());
}

void GodWarDungeonModel::LoadData(const ::Server::GetGodWarDungeonDataResponse* data) {
    // A missing record returns before the first assignment, so the fields keep what they held; in
    // a fresh model those are the defaults.
    if (!data || !data->has_godwardungeondata()) {
        Vell::Log::Error("武神塔数据不存在");
        return;
    }
    const ::App::GodWarDungeonDataInfo& d = data->godwardungeondata();
    LastLoginTime = DayStart(d.lastlogintime());
    PassHighestLevel = Floor(d.passhighestlevel(), "god-war: the highest passed floor");
    CurrLevel = Floor(d.currlevel(), "god-war: the current floor");
    TodayIsChallenge = d.todayischallenge();
    Floors(ReceivedRewardLevels, d.receivedrewardlevels());
    EnhancePoint = Points(d.enhancepoint());
    GrowthFundIsUnlock = d.growthfundisunlock();
    SetFundStates(d.growthfundrewardstate());
    SetEnhances(d.haveenhances());
    Pool(EnhancePool, d.enhancepool());
    // SetEnhances leaves the list in record order, so the sort has to come after it.
    SortEnhance();
    Check::Bounded(Cheats, d.cheats(), "god-war: stored cheats");
    Check::Bounded(Skills, d.skills(), "god-war: stored skills");
}

// The sort is stable, so entries sharing a slot keep their relative order: slots 3, 1, 1 become 1,
// 1, 3 with the two 1s as they arrived.
void GodWarDungeonModel::SortEnhance() {
    std::stable_sort(HaveEnhances.begin(), HaveEnhances.end(),
                     [](const EnhanceData& a, const EnhanceData& b) { return a.Slot < b.Slot; });
}

// The result points into HaveEnhances. Replacing or sorting that list leaves it dangling or on
// another entry, so look the id up again after an update instead of holding the pointer.
const EnhanceData* GodWarDungeonModel::FindEnhance(std::int32_t id) const {
    auto it = std::find_if(HaveEnhances.begin(), HaveEnhances.end(),
                           [id](const EnhanceData& e) { return e.Id == id; });
    return it == HaveEnhances.end() ? nullptr : &*it;
}

std::vector<EnhanceData> GodWarDungeonModel::EnhanceDataInfoToDatas(const EnhanceRecords& records) {
    std::vector<EnhanceData> out;
    std::set<std::int32_t> seen;
    int refused = 0;
    // The loop runs to the length ReplyListLength returns, not to records.size(), so a list it
    // cuts short is read from the front.
    const int n = Common::ReplyListLength(records.size(), "god-war: {} enhancements, the first {} read");
    for (int i = 0; i < n; ++i) {
        const ::App::EnhanceDataInfo& r = records.Get(i);
        // The first record of an id wins: the owned set holds each id once.
        if (!seen.insert(r.id()).second) {
            ++refused;
            continue;
        }
        out.push_back({r.id(), r.level(), r.slot()});
    }
    // One warning covers the whole list. Ids 7, 9, 7 give two entries, 7 and 9, and a report of 1
    // of 3 repeated.
    if (refused > 0)
        Vell::Log::Warning(fmt::format("god-war: {} of {} enhancements repeat an id; the first is kept",
                                       refused, records.size()));
    return out;
}

// The reply carries no owned enhancements, so HaveEnhances and its order stay untouched.
void GodWarDungeonModel::UpdateBattleResultData(const ::Server::GodWarDungeonBattleResultResponse* resp) {
    if (!resp) return;
    PassHighestLevel = Floor(resp->passhighestlevel(), "god-war: the highest passed floor");
    CurrLevel = Floor(resp->currlevel(), "god-war: the current floor");
    TodayIsChallenge = resp->todayischallenge();
    Floors(ReceivedRewardLevels, resp->receivedrewardlevels());
    EnhancePoint = Points(resp->enhancepoint());
    Pool(EnhancePool, resp->enhancepool());
    // PassHighestLevel decides which growth fund rows are reached, so the red dot may change with
    // it. The event goes out last so that listeners see the finished update.
    SendEvent(GodWarDungeonGrowthFundRedDotEvent{});
}

// PassHighestLevel and ReceivedRewardLevels stay as they are; GodWarDungeonSystem sends the event
// once this returns.
void GodWarDungeonModel::ApplyFastChallenge(const ::Server::FastChallengeGodWarDungeonResponse& resp) {
    CurrLevel = Floor(resp.currlevel(), "god-war: the current floor");
    TodayIsChallenge = resp.todayischallenge();
    EnhancePoint = Points(resp.enhancepoint());
    Pool(EnhancePool, resp.enhancepool());
}

void GodWarDungeonModel::ApplyNewDay(const ::Server::GodWarDungeonTimeChangeResponse& resp) {
    // OnTimeChange compares this value with the device's day, so storing the new one is what stops
    // further new-day requests.
    LastLoginTime = DayStart(resp.lastlogintime());
    CurrLevel = Floor(resp.currlevel(), "god-war: the current floor");
    TodayIsChallenge = resp.todayischallenge();
    EnhancePoint = Points(resp.enhancepoint());
    SetEnhances(resp.haveenhances());
    Pool(EnhancePool, resp.enhancepool());
}

void GodWarDungeonModel::ApplySelectEnhance(const ::Server::SelectEnhanceResponse& resp) {
    EnhancePoint = Points(resp.enhancepoint());
    SetEnhances(resp.haveenhances());
    SortEnhance();
    Pool(EnhancePool, resp.enhancepool());
}

// Giving up spends the offer without changing what is owned, so just the points and the pool are
// replaced.
void GodWarDungeonModel::ApplyGiveUpEnhance(const ::Server::GiveUpEnhanceResponse& resp) {
    EnhancePoint = Points(resp.enhancepoint());
    Pool(EnhancePool, resp.enhancepool());
}

Vell::Lang::DateTime GodWarDungeonModel::GetNowTime() const {
    return TimeUtil::ToLocalDateTime(Vell::DeviceClock::UnixSeconds());
}

// Null when the tables are not loaded or have no row for CurrLevel, so callers must test the
// result. The row belongs to the table.
const cfg::GodWarDungeonCfg* GodWarDungeonModel::CurrGodWarDungeonCfg() const {
    const cfg::Tables* t = Tables();
    return t && t->GodWarDungeon() ? t->GodWarDungeon()->GetOrDefault(CurrLevel) : nullptr;
}

const cfg::GodWarDungeonCfg* GodWarDungeonModel::HighestGodWarDungeonCfg() const {
    const cfg::Tables* t = Tables();
    return t && t->GodWarDungeon() ? t->GodWarDungeon()->GetOrDefault(PassHighestLevel) : nullptr;
}

// A floor without a row allows 0 points, as does MaxSkillPoint.
std::int32_t GodWarDungeonModel::MaxCheatsPoint() const {
    const cfg::GodWarDungeonCfg* c = CurrGodWarDungeonCfg();
    return c ? c->CheatsPoint : 0;
}

std::int32_t GodWarDungeonModel::MaxSkillPoint() const {
    const cfg::GodWarDungeonCfg* c = CurrGodWarDungeonCfg();
    return c ? c->SkillStar : 0;
}

// Returns 1 for claimed, 0 for unclaimed and -1 for index 1 while the fund is locked. The stored
// value is a bit mask per reward: with mask 5 (binary 101), indexes 0 and 2 give 1 and index 1
// gives 0. A reward with no entry counts as unclaimed.
std::int32_t GodWarDungeonModel::RewardState(std::int32_t RewardId, std::int32_t RewardIndex) const {
    if (RewardIndex == 1 && !GrowthFundIsUnlock) return -1;
    const auto it = GrowthFundRewardState.find(RewardId);
    if (it == GrowthFundRewardState.end()) return 0;
    // The index wraps at 32 as the mask's bits do; a negative one wraps too.
    const int bit = ((RewardIndex % 32) + 32) % 32;
    // The cast to unsigned keeps the shift well defined when bit 31 is set. Index 33 reads bit 1,
    // and index -1 reads bit 31.
    return static_cast<std::int32_t>((static_cast<std::uint32_t>(it->second) >> bit) & 1u);
}

// Passes on the id and mask of a single reward, whereas UpdateTokenRewardStates hands over a whole
// list.
void GodWarDungeonModel::UpdateTokenRewardState(
    const ::Server::ReceiveGodwarDungeonGrowthFundRewardResponse& resp) {
    Check::FundClaim(GrowthFundRewardState, resp.growthrewardid(), resp.growthrewardstate(),
                     "god-war: growth fund");
}

void GodWarDungeonModel::UpdateTokenRewardStates(
    const ::Server::QuickReceiveGodwarDungeonGrowthFundRewardResponse& resp) {
    SetFundStates(resp.tokenrewardstates());
}

void GodWarDungeonModel::SetFundStates(const FundStates& states) {
    Check::FundStates(GrowthFundRewardState, states, "god-war: growth fund");
}

void GodWarDungeonModel::ApplyCheats(const ::Server::ChangeGodWarDungeonCheatsResponse& resp) {
    Check::Bounded(Cheats, resp.cheats(), "god-war: stored cheats");
}

void GodWarDungeonModel::ApplySkills(const ::Server::ChangeGodWarDungeonSkillsResponse& resp) {
    Check::Bounded(Skills, resp.skills(), "god-war: stored skills");
}

}  // namespace App::Runtime::Dungeons
