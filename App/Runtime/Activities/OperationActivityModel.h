#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "App/Config/Gen/Records.h"
#include "App/Protobuf/Server.pb.h"
#include "App/Runtime/Activities/ActivityData.h"
#include "App/Runtime/Common/Queries/ActivityQueries.h"
#include "Oru/Core/Architecture/AbstractBases.h"

namespace App::Runtime::Activities {

// The open wish box and its counters.
struct WishBoxData {
    OperationActivityData* Base = nullptr;
    std::int32_t FreeSingleLotteryNum = 0;
    std::int32_t UseStickTenLotteryNum = 0;
    std::int32_t CurrSelectItem = 0;

    // The box's row, by the bound activity's id; null without one.
    const cfg::WishBoxCfg* WishBoxCfg() const;
};

// The open cumulative-recharge activity: whole yuan against tiers in cents.
struct AccruedRecharge {
    OperationActivityData* Base = nullptr;
    std::int32_t RechargeNum = 0;
    std::vector<std::int32_t> AlreadyReceiveRewards;

    // The bound activity's tiers in table order.
    std::vector<const cfg::AccruedRechargeCfg*> AccruedRechargeCfgs() const;
};

// The client's copy of the operation activities: one record per activity
// the server mentioned (never removed), the open one of each kind bound to
// the data object of that kind, and the shared counters.
class OperationActivityModel final : public Oru::Core::Architecture::AbstractModel,
                                     public Common::IOperationActivityQueries,
                                     public Common::ILuckyDrawQueries {
public:
    Activities::WishBoxData WishBoxData;
    Activities::AccruedRecharge AccruedRechargeData;
    Activities::ActivityVitalityData VitalityData;
    Activities::ActivityCuriosaData CuriosaData;
    Activities::ActivityRechargeDayData RechargeDayData;
    Activities::ActivityLuckyDrawData ActivityLuckyDrawData;
    Activities::ActivityAccruedRechargeData ActivityAccruedRechargeData;
    Activities::ActivityTaskData ActivityTaskData;
    Activities::ActivityCostStickData ActivityCostStickData;
    Activities::ActivityWelfareData ActivityWelfareData;
    // The server's day stamp, Unix seconds; 0 until one comes.
    std::int64_t RecordTime = 0;

    void InitOperationActivityData(const ::Server::OperationActivityDataResponse& data);
    void UpdateOperationActivityStateData(const ::App::OperationActivityInfoData& data);
    void UpdateOperationActivityBaseData(const ::App::OperationActivityBaseData& data);

    static const cfg::OperationActivityCfg* GetOperationActivityCfg(std::int32_t cid);
    const std::vector<std::unique_ptr<OperationActivityData>>& GetAllOperationActivity() const {
        return _alloperationActivity;
    }
    // Null when no activity of the kind has arrived.
    const std::vector<OperationActivityData*>* GetOperationActivityDatas(
        cfg::OperationActivityType activityType) const;
    OperationActivityData* GetOpenOperationActivityData(cfg::OperationActivityType activityType) const;
    bool IsReceiveAccruedRechageReward(std::int32_t id) const;

    // The queries other features and the red dots read.
    bool OperationActivityIsOpen(cfg::OperationActivityType type) const override;
    bool VitalityAMReceive() const override { return VitalityData.AMReceive; }
    bool VitalityAMIsOpen() const override { return VitalityData.AMIsOpen; }
    bool VitalityPMReceive() const override { return VitalityData.PMReceive; }
    bool VitalityPMIsOpen() const override { return VitalityData.PMIsOpen; }
    bool IsReceiveCuriosaReward() const override { return CuriosaData.IsReceiveCuriosaReward; }
    bool RechargeDayIsReward() const override;
    bool CheckAccruedRechageRewardRedDot() const override;
    std::int32_t FreeSingleLotteryNum() const override { return WishBoxData.FreeSingleLotteryNum; }
    std::int32_t UseStickTenLotteryNum() const override { return WishBoxData.UseStickTenLotteryNum; }
    bool ActivityTaskIsReceive() const override { return ActivityTaskData.TaskIsReceive(); }
    bool AccruedRechargeRewardIsReceive() const override {
        return ActivityAccruedRechargeData.RewardIsReceive();
    }
    bool CostStickRewardIsReceive() const override { return ActivityCostStickData.RewardIsReceive(); }
    bool IsFreeOfChargeWelfare() const override { return ActivityWelfareData.IsFreeOfChargeWelfare(); }
    std::optional<std::int64_t> LuckyDrawEndTime() const override;

    // Unix seconds from the server, held to the years a date can show.
    static std::int64_t ClampTime(std::int64_t unixSeconds);

protected:
    void OnInit() override;

private:
    std::map<cfg::OperationActivityType, std::vector<OperationActivityData*>> _operationActivityDic;
    std::vector<std::unique_ptr<OperationActivityData>> _alloperationActivity;
};

}  // namespace App::Runtime::Activities
