#pragma once
#include <cstdint>
#include <map>
#include <utility>
#include <vector>

#include "App/Config/Gen/Records.h"
#include "App/Protobuf/App.pb.h"
#include "Oru/Core/Architecture/Rules.h"
#include "Vell/Lang/TimeSpan.h"

namespace cfg {
class Tables;
}

// The client's copy of each operation activity's own counters and claim
// masks, with the rules the screens and red dots ask of them. The server
// decides every grant; nothing here sends a request.
namespace App::Runtime::Activities {

// Claim states shared with the screens.
inline constexpr std::int32_t kNotReached = -1;
inline constexpr std::int32_t kClaimable = 0;
inline constexpr std::int32_t kClaimed = 1;

// One activity as the server last reported it. The row is looked up by id on
// each use, so no row outlives a table swap.
struct OperationActivityData {
    std::int32_t Id = 0;
    cfg::OperationActivityType Type = cfg::OperationActivityType::VitalityType;
    std::int64_t StartTime = 0;  // Unix seconds
    std::int64_t EndTime = 0;
    bool IsOpen = false;
    // A result request for it is under way.
    bool IsResp = false;

    const cfg::OperationActivityCfg* ActivityCfg() const;
};

// The two free-energy windows of the day, by the first two Vitality rows.
class ActivityVitalityData : public Oru::Core::Architecture::Rule::ICanSendEvent {
public:
    // Reads the windows from the rows as the tables stand now.
    ActivityVitalityData();

    Oru::Core::Architecture::IArchitecture* GetArchitecture() const override;

    Vell::Lang::TimeSpan AMStartTimeSpan, AMendTimeSpan;
    Vell::Lang::TimeSpan PMStartTimeSpan, PMendTimeSpan;
    bool AMReceive = false;
    bool PMReceive = false;
    bool AMIsOpen = false;
    bool PMIsOpen = false;
    bool AMIsOverdue = false;
    bool PMIsOverdue = false;

    // Bit 1 is the morning window, bit 2 the afternoon's; other bits mean nothing.
    void SetVitalityReceiveState(std::int32_t state);
    // Moves the open and overdue flags to the local time of day, sending the
    // refresh event once per kind of flag that changed.
    void RefreshVitalityState();
};

class ActivityCuriosaData {
public:
    struct CuriosaExchangeData {
        std::int32_t ExchangeCount = 0;
        std::int32_t CfgId = 0;
        const cfg::CuriosaExchangeCfg* Cfg() const;
    };

    std::int32_t CuriosaReceiveCount = 0;
    std::int32_t CuriosaStage = 0;
    bool IsReceiveCuriosaReward = false;
    std::vector<CuriosaExchangeData> CuriosaExchangeDatas;
    const OperationActivityData* BaseData = nullptr;

    // Rebuilds the list for the current stage; `datas` may be null.
    void UpdateCuriosaExchangeData(
        const google::protobuf::RepeatedPtrField<::App::CuriosaExchangeInfoData>* datas);
    // -1 no such entry, 0 limit reached, 1 cost not held, 2 may be bought.
    std::int32_t IsExchange(std::int32_t cid) const;
    void UpdateExchangeData(const ::App::CuriosaExchangeInfoData& infoData);
};

class ActivityRechargeDayData {
public:
    std::int32_t ReceiveRechargeDayRewardCount = 0;
    std::int32_t ReceiveRechargeDayRewardData = 0;  // bit RechargeDay & 31 set: claimed

    // A day reward is reached and unclaimed, walking the rows in table order.
    bool IsReward(std::int32_t accumulatedDayCount) const;
};

class ActivityLuckyDrawData {
public:
    std::int32_t DrawCount = 0;
    std::map<std::int32_t, ::App::LuckyDrawPoolItemInfoData> LimitPoolDrawData;
    std::int32_t AccruedLuckyDrawRewardReceivedState = 0;
    const OperationActivityData* BaseData = nullptr;

    void UpdateLimitPoolDrawData(
        const google::protobuf::RepeatedPtrField<::App::LuckyDrawPoolItemInfoData>& data);
    // Whether the pool can still be drawn, and how many of it were taken.
    std::pair<bool, std::int32_t> GetPoolIsCanDraw(std::int32_t poolid) const;
    std::int32_t GetLimitPoolDrawCount(std::int32_t poolid) const;
    std::int32_t GetAccruedLuckyDrawRewardIsReceived(std::int32_t RewardIndex) const;
    void SetAccruedLuckyDrawRewardReceived(std::int32_t RewardIndex);
    // The draw row of the bound activity; null before one is bound.
    const cfg::SignLucky::LuckyDrawCfg* CurrentDraw() const;
};

class ActivityTaskData {
public:
    std::map<std::int32_t, ::App::LuckyDrawTaskInfoData> TaskInfoDatas;
    const OperationActivityData* BaseData = nullptr;

    void UpdateTaskInfoData(const ::App::LuckyDrawTaskInfoData& taskInfoData);
    void UpdateTaskInfoDatas(
        const google::protobuf::RepeatedPtrField<::App::LuckyDrawTaskInfoData>& taskInfoDatas);
    std::int32_t GetTaskNum(std::int32_t Taskid) const;
    // (Process, IsReward); (0, false) for a task with no entry.
    std::pair<std::int32_t, bool> GetTaskState(std::int32_t Taskid) const;
    bool TaskIsReceive() const;
    // The records, once applied, complete a task that is not complete now.
    bool IsNewTarget(
        const google::protobuf::RepeatedPtrField<::App::LuckyDrawTaskInfoData>& drawTaskInfoDatas) const;
};

// The sign-lucky recharge rewards: amounts in yuan, a claim mask by row position.
class ActivityAccruedRechargeData {
public:
    std::int32_t SignLuckyAccruedRecharge = 0;
    std::int32_t SignLuckyAccruedRechargeRewardState = 0;
    const OperationActivityData* BaseData = nullptr;

    std::int32_t GetRewardState(std::int32_t RewardID) const;
    bool RewardIsReceive() const;
    bool IsNewTarget(std::int64_t TargetRecharge) const;
};

// The sign-lucky rewards for "Stick" spent: the same shape over its own table.
class ActivityCostStickData {
public:
    std::int64_t CostStick = 0;
    std::int32_t CostStickRewardState = 0;
    const OperationActivityData* BaseData = nullptr;

    std::int32_t GetRewardState(std::int32_t RewardID) const;
    bool RewardIsReceive() const;
    bool IsNewTarget(std::int64_t TargetStick) const;
};

class ActivityWelfareData {
public:
    std::map<std::int32_t, ::App::DayWelfareInfoData> WelfareDatas;
    const OperationActivityData* BaseData = nullptr;

    void UpdateWelfareInfoData(const ::App::DayWelfareInfoData& WelfareData);
    void UpdateWelfareInfoDatas(
        const google::protobuf::RepeatedPtrField<::App::DayWelfareInfoData>& WelfareDatas);
    // Packs of that kind bought today; 0 without an entry.
    std::int32_t GetWelfareState(std::int32_t Welfareid) const;
    bool IsFreeOfChargeWelfare() const;
};

}  // namespace App::Runtime::Activities
