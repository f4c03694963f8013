#include "App/Runtime/Progression/PlayerModel.h"

#include <fmt/format.h>

#include <unordered_set>

#include "App/Config/ConfigManager.h"
#include "App/Config/Gen/TableClasses.h"
#include "App/Runtime/Progression/ProgressionEvents.h"
#include "Oru/App/Stats/StatsService.h"
#include "Oru/Core/Utils/TimeUtil.h"
#include "Vell/Core/Log.h"

namespace App::Runtime::Progression {

using Oru::Core::Utils::TimeUtil;

Vell::Lang::TimeSpan PlayerModel::HangUpSpan() const {
    return TimeUtil::LocalNow() - HangUpStartTime;
}

namespace {

// Counts of uses and days from the server: a negative one counts as none.
std::int32_t Count(const char* what, std::int32_t value) {
    if (value >= 0) return value;
    Vell::Log::Warning(fmt::format("player data: a negative {} from the server is taken as 0", what));
    return 0;
}

// Skill groups of the battle skill table, as the server keeps them.
std::unordered_set<std::int32_t> SkillGroups() {
    std::unordered_set<std::int32_t> groups;
    const cfg::Tables* tables = Oru::App::Config::ConfigManager::Tables();
    if (const auto* skills = tables ? tables->FFHeroSkills() : nullptr)
        for (const auto* row : skills->DataList()) groups.insert(row->GroupId);
    return groups;
}

}  // namespace

void PlayerModel::InitPlayerData(const ::Server::PlayerInfoDataResponse* msg) {
    if (msg == nullptr) return;
    CreatePlayerTime = TimeUtil::UnixTimeToLocalDateTime(static_cast<double>(msg->createplayertime()));
    HangUpStartTime = TimeUtil::UnixTimeToLocalDateTime(static_cast<double>(msg->hangupstarttime()));
    DayFirstLoginTime = TimeUtil::UnixTimeToLocalDateTime(static_cast<double>(msg->dayfirstlogintime()));
    QuickHangUpGainUsedCount = Count("quick idle count", msg->quickhanguprewardusedcount());
    WatchADCount = Count("ad count", msg->watchadcount());
    LoginCount = Count("login count", msg->logincount());
    AccumulatedDayCount = Count("recharge day count", msg->accumulateddaycount());
    AccumulatedAmount = Count("recharge amount", msg->accumulatedamount());
    AccumulatedCount = Count("recharge count", msg->accumulatedcount());
    SendEvent(RechargeDayRedDotEvent{});
    // Each known skill group once, so the record never outgrows the design data.
    const std::unordered_set<std::int32_t> groups = SkillGroups();
    std::unordered_set<std::int32_t> kept(SkillNews.begin(), SkillNews.end());
    std::size_t refused = 0;
    for (const std::int32_t id : msg->skillnewrecord()) {
        if (!groups.contains(id)) {
            ++refused;
            continue;
        }
        if (kept.insert(id).second) SkillNews.push_back(id);
    }
    if (refused > 0)
        Vell::Log::Warning(
            fmt::format("player data: {} seen skills that are no skill group were not kept", refused));
}

void PlayerModel::UpdatePlayerData(const ::Server::UpdatePlayerInfoDataResponse* msg) {
    if (msg == nullptr) return;
    if (msg->has_dayfirstlogintime())
        DayFirstLoginTime = TimeUtil::UnixTimeToLocalDateTime(static_cast<double>(msg->dayfirstlogintime()));
    if (msg->has_quickhanguprewardusedcount())
        QuickHangUpGainUsedCount = Count("quick idle count", msg->quickhanguprewardusedcount());
    if (msg->has_logincount()) LoginCount = Count("login count", msg->logincount());
    if (msg->has_accumulateddaycount()) {
        AccumulatedDayCount = Count("recharge day count", msg->accumulateddaycount());
        SendEvent(RechargeDayRedDotEvent{});
    }
    if (msg->has_accumulatedamount() && msg->accumulatedamount() > 0) {
        AccumulatedAmount = msg->accumulatedamount();
        Vell::Ref<Oru::App::Stats::StatsService> stats = Oru::App::Stats::StatsService::Instance();
        if (stats.IsAlive()) {
            Oru::App::Stats::StatsProperties props;
            props.Add("amount_paid", AccumulatedAmount);
            stats->UserSet(props);
        }
        SendEvent(FirstRechargeReddotEvent{});
    }
    if (msg->has_accumulatedcount()) AccumulatedCount = Count("recharge count", msg->accumulatedcount());
}

void PlayerModel::RecordNewSkill(const std::vector<std::int32_t>& newSkillids) {
    SkillNews.insert(SkillNews.end(), newSkillids.begin(), newSkillids.end());
}

void PlayerModel::InitWatchADInfo(::Oru::ADChannel adChannel, bool isCostItem) {
    ADChannel = adChannel;
    ADIsCostItem = isCostItem;
}

}  // namespace App::Runtime::Progression
