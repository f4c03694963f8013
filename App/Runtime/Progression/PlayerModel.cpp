#include "App/Runtime/Progression/PlayerModel.h"

#include "App/Runtime/Progression/ProgressionEvents.h"
#include "Oru/App/Stats/StatsService.h"
#include "Oru/Core/Utils/TimeUtil.h"

namespace App::Runtime::Progression {

using Oru::Core::Utils::TimeUtil;

Vell::Lang::TimeSpan PlayerModel::HangUpSpan() const {
    return TimeUtil::LocalNow() - HangUpStartTime;
}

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
    SkillNews.insert(SkillNews.end(), msg->skillnewrecord().begin(), msg->skillnewrecord().end());
}

void PlayerModel::UpdatePlayerData(const ::Server::UpdatePlayerInfoDataResponse* msg) {
    if (msg == nullptr) return;
    if (msg->has_dayfirstlogintime())
        DayFirstLoginTime = TimeUtil::UnixTimeToLocalDateTime(static_cast<double>(msg->dayfirstlogintime()));
    if (msg->has_quickhanguprewardusedcount()) QuickHangUpGainUsedCount = msg->quickhanguprewardusedcount();
    if (msg->has_logincount()) LoginCount = msg->logincount();
    if (msg->has_accumulateddaycount()) {
        AccumulatedDayCount = msg->accumulateddaycount();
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
    if (msg->has_accumulatedcount()) AccumulatedCount = msg->accumulatedcount();
}

void PlayerModel::RecordNewSkill(const std::vector<std::int32_t>& newSkillids) {
    SkillNews.insert(SkillNews.end(), newSkillids.begin(), newSkillids.end());
}

void PlayerModel::InitWatchADInfo(::Oru::ADChannel adChannel, bool isCostItem) {
    ADChannel = adChannel;
    ADIsCostItem = isCostItem;
}

}  // namespace App::Runtime::Progression
