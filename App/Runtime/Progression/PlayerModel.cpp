/*
 * Turns player messages into the account record: the login reply sets the fields outright, while a
 * later update changes only those it carries. Unix times become local date-times, ready to compare
 * with the local clock. Recharge changes also send red-dot events, after the new value is stored,
 * so a handler that reads the model finds it.
 */
#include "App/Runtime/Progression/PlayerModel.h"

#include <fmt/format.h>

#include "App/Runtime/Progression/ProgressionEvents.h"
#include "Oru/App/Stats/StatsService.h"
#include "Oru/Core/Utils/TimeUtil.h"
#include "Vell/Core/Log.h"

namespace App::Runtime::Progression {

using Oru::Core::Utils::TimeUtil;

// Negative when the start time lies ahead of the device's local clock.
Vell::Lang::TimeSpan PlayerModel::HangUpSpan() const {
    return TimeUtil::LocalNow() - HangUpStartTime;
}

namespace {

// The seen-skill record is appended to at every login and every new shop
// offer; past this many the rest of a list is cut.
constexpr std::size_t kMaxSkillNews = 10'000;

// Appends the range up to the cap and never displaces older ids. With 9,998 kept and 5 given, room
// is 2, so the first 2 are added and 3 are cut.
void AppendSkillNews(std::vector<std::int32_t>& news, const std::int32_t* first, const std::int32_t* last) {
    // The comparison keeps the unsigned subtraction from wrapping should the public list already
    // be longer than the cap.
    const std::size_t room = news.size() < kMaxSkillNews ? kMaxSkillNews - news.size() : 0;
    const auto given = static_cast<std::size_t>(last - first);
    if (given > room) {
        Vell::Log::Warning(fmt::format("player data: seen skills past {} are not kept ({} cut)", kMaxSkillNews,
                                       given - room));
        last = first + room;
    }
    news.insert(news.end(), first, last);
}

}  // namespace

void PlayerModel::InitPlayerData(const ::Server::PlayerInfoDataResponse* msg) {
    if (msg == nullptr) return;
    CreatePlayerTime = TimeUtil::UnixTimeToLocalDateTime(static_cast<double>(msg->createplayertime()));
    HangUpStartTime = TimeUtil::UnixTimeToLocalDateTime(static_cast<double>(msg->hangupstarttime()));
    DayFirstLoginTime = TimeUtil::UnixTimeToLocalDateTime(static_cast<double>(msg->dayfirstlogintime()));
    QuickHangUpGainUsedCount = msg->quickhanguprewardusedcount();
    WatchADCount = msg->watchadcount();
    LoginCount = msg->logincount();
    AccumulatedDayCount = msg->accumulateddaycount();
    AccumulatedAmount = msg->accumulatedamount();
    AccumulatedCount = msg->accumulatedcount();
    SendEvent(RechargeDayRedDotEvent{});
    // Appended to what the model already holds, unlike the fields above, which are overwritten.
    AppendSkillNews(SkillNews, msg->skillnewrecord().data(),
                    msg->skillnewrecord().data() + msg->skillnewrecord().size());
}

// An absent field keeps its value, while one sent as 0 overwrites it; the accumulated amount is
// the exception.
void PlayerModel::UpdatePlayerData(const ::Server::UpdatePlayerInfoDataResponse* msg) {
    if (msg == nullptr) return;
    if (msg->has_dayfirstlogintime())
        DayFirstLoginTime = TimeUtil::UnixTimeToLocalDateTime(static_cast<double>(msg->dayfirstlogintime()));
    if (msg->has_quickhanguprewardusedcount())
        QuickHangUpGainUsedCount = msg->quickhanguprewardusedcount();
    if (msg->has_logincount()) LoginCount = msg->logincount();
    if (msg->has_accumulateddaycount()) {
        AccumulatedDayCount = msg->accumulateddaycount();
        SendEvent(RechargeDayRedDotEvent{});
    }
    // An amount of zero or less is ignored even when present, so an update cannot take the total
    // back to 0; only the login fill can.
    if (msg->has_accumulatedamount() && msg->accumulatedamount() > 0) {
        AccumulatedAmount = msg->accumulatedamount();
        Vell::Ref<Oru::App::Stats::StatsService> stats = Oru::App::Stats::StatsService::Instance();
        // Reporting is optional: without a live stats service the amount is still stored and the
        // event still sent. What is reported is the new total, not the difference.
        if (stats.IsAlive()) {
            Oru::App::Stats::StatsProperties props;
            props.Add("amount_paid", AccumulatedAmount);
            stats->UserSet(props);
        }
        SendEvent(FirstRechargeReddotEvent{});
    }
    if (msg->has_accumulatedcount()) AccumulatedCount = msg->accumulatedcount();
}

void PlayerModel::RecordNewSkill(const std::vector<std::int32_t>& newSkillids) {
    AppendSkillNews(SkillNews, newSkillids.data(), newSkillids.data() + newSkillids.size());
}

void PlayerModel::InitWatchADInfo(::Oru::ADChannel adChannel, bool isCostItem) {
    ADChannel = adChannel;
    ADIsCostItem = isCostItem;
}

}  // namespace App::Runtime::Progression
