#include "App/Runtime/Dungeons/GodWarDungeonModel.h"

#include <fmt/format.h>

#include <algorithm>
#include <set>

#include "App/Config/ConfigManager.h"
#include "App/Config/Gen/TableClasses.h"
#include "App/Runtime/Common/ReplyLists.h"
#include "App/Runtime/Dungeons/GodWarDungeonEvents.h"
#include "Oru/App/Api/UserApi.h"
#include "Oru/Core/Utils/TimeUtil.h"
#include "Vell/Core/DeviceClock.h"
#include "Vell/Core/Log.h"

namespace App::Runtime::Dungeons {

namespace {

using Oru::Core::Utils::TimeUtil;

// 9999-12-31T23:59:59Z: no later day start can be meant, and the date
// conversions stay in range.
constexpr std::int64_t kLatestTime = 253402300799;

const cfg::Tables* Tables() {
    return Oru::App::Config::ConfigManager::Tables();
}

std::int64_t DayStart(std::int64_t t) {
    if (t >= 0 && t <= kLatestTime) return t;
    Vell::Log::Warning(fmt::format("god-war: a day start of {} s; taken as 0", t));
    return 0;
}

std::int32_t Count(std::int32_t n, const char* what) {
    if (n >= 0) return n;
    Vell::Log::Warning(fmt::format("god-war: {} {}; taken as 0", what, n));
    return 0;
}

void CopyIds(std::vector<std::int32_t>& to, const google::protobuf::RepeatedField<std::int32_t>& from) {
    const int n = Common::ReplyListLength(from.size());
    to.assign(from.begin(), from.begin() + n);
}

}  // namespace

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
    HasData = false;
}

void GodWarDungeonModel::LoadData() {
    LoadData(
        Oru::App::Api::UserApi::Instance().GetFromLoginData<::Server::GetGodWarDungeonDataResponse>().get());
}

void GodWarDungeonModel::LoadData(const ::Server::GetGodWarDungeonDataResponse* data) {
    if (!data || !data->has_godwardungeondata()) {
        Vell::Log::Warning("武神塔数据不存在");
        return;
    }
    const ::App::GodWarDungeonDataInfo& d = data->godwardungeondata();
    HasData = true;
    LastLoginTime = DayStart(d.lastlogintime());
    PassHighestLevel = d.passhighestlevel();
    CurrLevel = d.currlevel();
    TodayIsChallenge = d.todayischallenge();
    CopyIds(ReceivedRewardLevels, d.receivedrewardlevels());
    EnhancePoint = Count(d.enhancepoint(), "enhance points");
    GrowthFundIsUnlock = d.growthfundisunlock();
    SetFundStates(d.growthfundrewardstate());
    SetEnhances(d.haveenhances());
    CopyIds(EnhancePool, d.enhancepool());
    SortEnhance();
    CopyIds(Cheats, d.cheats());
    CopyIds(Skills, d.skills());
}

void GodWarDungeonModel::SortEnhance() {
    std::stable_sort(HaveEnhances.begin(), HaveEnhances.end(),
                     [](const EnhanceData& a, const EnhanceData& b) { return a.Slot < b.Slot; });
}

const EnhanceData* GodWarDungeonModel::FindEnhance(std::int32_t id) const {
    auto it = std::find_if(HaveEnhances.begin(), HaveEnhances.end(),
                           [id](const EnhanceData& e) { return e.Id == id; });
    return it == HaveEnhances.end() ? nullptr : &*it;
}

std::vector<EnhanceData> GodWarDungeonModel::EnhanceDataInfoToDatas(const EnhanceRecords& records) {
    std::vector<EnhanceData> out;
    std::set<std::int32_t> seen;
    const cfg::Tables* t = Tables();
    const cfg::GodWarEnhance* table = t ? t->GodWarEnhance() : nullptr;
    int refused = 0;
    const int n = Common::ReplyListLength(records.size(), "god-war: {} enhancements, the first {} read");
    for (int i = 0; i < n; ++i) {
        const ::App::EnhanceDataInfo& r = records.Get(i);
        // The first record of an id wins: the owned set holds each id once.
        if (!table || !table->GetOrDefault(r.id()) || r.level() < 0 || r.slot() < 0 ||
            !seen.insert(r.id()).second) {
            ++refused;
            continue;
        }
        out.push_back({r.id(), r.level(), r.slot()});
    }
    if (refused > 0)
        Vell::Log::Warning(
            fmt::format("god-war: {} of {} enhancements left out (unknown, repeated or negative)", refused,
                        records.size()));
    return out;
}

void GodWarDungeonModel::UpdateBattleResultData(const ::Server::GodWarDungeonBattleResultResponse* resp) {
    if (!resp) return;
    PassHighestLevel = resp->passhighestlevel();
    CurrLevel = resp->currlevel();
    TodayIsChallenge = resp->todayischallenge();
    CopyIds(ReceivedRewardLevels, resp->receivedrewardlevels());
    EnhancePoint = Count(resp->enhancepoint(), "enhance points");
    CopyIds(EnhancePool, resp->enhancepool());
    SendEvent(GodWarDungeonGrowthFundRedDotEvent{});
}

void GodWarDungeonModel::ApplyFastChallenge(const ::Server::FastChallengeGodWarDungeonResponse& resp) {
    CurrLevel = resp.currlevel();
    TodayIsChallenge = resp.todayischallenge();
    EnhancePoint = Count(resp.enhancepoint(), "enhance points");
    CopyIds(EnhancePool, resp.enhancepool());
}

void GodWarDungeonModel::ApplyNewDay(const ::Server::GodWarDungeonTimeChangeResponse& resp) {
    LastLoginTime = DayStart(resp.lastlogintime());
    CurrLevel = resp.currlevel();
    TodayIsChallenge = resp.todayischallenge();
    EnhancePoint = Count(resp.enhancepoint(), "enhance points");
    SetEnhances(resp.haveenhances());
    CopyIds(EnhancePool, resp.enhancepool());
}

void GodWarDungeonModel::ApplySelectEnhance(const ::Server::SelectEnhanceResponse& resp) {
    EnhancePoint = Count(resp.enhancepoint(), "enhance points");
    SetEnhances(resp.haveenhances());
    SortEnhance();
    CopyIds(EnhancePool, resp.enhancepool());
}

void GodWarDungeonModel::ApplyGiveUpEnhance(const ::Server::GiveUpEnhanceResponse& resp) {
    EnhancePoint = Count(resp.enhancepoint(), "enhance points");
    CopyIds(EnhancePool, resp.enhancepool());
}

Vell::Lang::DateTime GodWarDungeonModel::GetNowTime() const {
    return TimeUtil::ToLocalDateTime(Vell::DeviceClock::UnixSeconds());
}

const cfg::GodWarDungeonCfg* GodWarDungeonModel::CurrGodWarDungeonCfg() const {
    const cfg::Tables* t = Tables();
    return t && t->GodWarDungeon() ? t->GodWarDungeon()->GetOrDefault(CurrLevel) : nullptr;
}

const cfg::GodWarDungeonCfg* GodWarDungeonModel::HighestGodWarDungeonCfg() const {
    const cfg::Tables* t = Tables();
    return t && t->GodWarDungeon() ? t->GodWarDungeon()->GetOrDefault(PassHighestLevel) : nullptr;
}

std::int32_t GodWarDungeonModel::MaxCheatsPoint() const {
    const cfg::GodWarDungeonCfg* c = CurrGodWarDungeonCfg();
    return c ? c->CheatsPoint : 0;
}

std::int32_t GodWarDungeonModel::MaxSkillPoint() const {
    const cfg::GodWarDungeonCfg* c = CurrGodWarDungeonCfg();
    return c ? c->SkillStar : 0;
}

std::int32_t GodWarDungeonModel::RewardState(std::int32_t RewardId, std::int32_t RewardIndex) const {
    if (RewardIndex == 1 && !GrowthFundIsUnlock) return -1;
    const auto it = GrowthFundRewardState.find(RewardId);
    if (it == GrowthFundRewardState.end()) return 0;
    // The index wraps at 32 as the mask's bits do; a negative one wraps too.
    const int bit = ((RewardIndex % 32) + 32) % 32;
    return static_cast<std::int32_t>((static_cast<std::uint32_t>(it->second) >> bit) & 1u);
}

void GodWarDungeonModel::UpdateTokenRewardState(
    const ::Server::ReceiveGodwarDungeonGrowthFundRewardResponse& resp) {
    const cfg::Tables* t = Tables();
    if (!t || !t->GodWarGrowthFundReward() ||
        !t->GodWarGrowthFundReward()->GetOrDefault(resp.growthrewardid())) {
        Vell::Log::Warning(fmt::format("god-war: a claim of fund row {}, which the table lacks; ignored",
                                       resp.growthrewardid()));
        return;
    }
    GrowthFundRewardState[resp.growthrewardid()] = resp.growthrewardstate();
}

void GodWarDungeonModel::UpdateTokenRewardStates(
    const ::Server::QuickReceiveGodwarDungeonGrowthFundRewardResponse& resp) {
    SetFundStates(resp.tokenrewardstates());
}

void GodWarDungeonModel::SetFundStates(const FundStates& states) {
    GrowthFundRewardState.clear();
    const cfg::Tables* t = Tables();
    const cfg::GodWarGrowthFundReward* rows = t ? t->GodWarGrowthFundReward() : nullptr;
    int refused = 0;
    const int n = Common::ReplyListLength(states.size(), "god-war: {} growth-fund states, the first {} read");
    for (int i = 0; i < n; ++i) {
        const ::App::DictionaryKeyIntValueIntData& d = states.Get(i);
        if (!rows || !rows->GetOrDefault(d.key())) {
            ++refused;
            continue;
        }
        // The first entry of a row wins.
        GrowthFundRewardState.emplace(d.key(), d.value());
    }
    if (refused > 0)
        Vell::Log::Warning(
            fmt::format("god-war: {} growth-fund states for rows the table lacks; left out", refused));
}

}  // namespace App::Runtime::Dungeons
