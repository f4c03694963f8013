#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "App/Config/Gen/Records.h"
#include "App/Protobuf/Server.pb.h"
#include "App/Runtime/Activities/OperationActivityApi.h"
#include "App/Runtime/Activities/OperationActivityModel.h"
#include "App/Runtime/Common/IClearData.h"
#include "App/Runtime/Common/Queries/ActivityQueries.h"
#include "App/Runtime/Common/Subscriptions.h"
#include "Oru/Core/Architecture/AbstractBases.h"
#include "Vell/Async/Timer.h"

namespace App::Runtime::Common {
class IChapterQueries;
}

namespace App::Runtime::Activities {

// Keeps the operation activities in step with the server (a once-a-second
// pass that asks about activities whose state may have changed, and the new
// day) and carries the screens' claims, draws and purchases to it.
class OperationActivitySystem final : public Oru::Core::Architecture::AbstractSystem,
                                      public Common::IClearData,
                                      public Common::IWishBoxQueries {
public:
    using DrawResult = std::function<void(std::vector<std::int32_t> poolIds,
                                          std::shared_ptr<const ::Server::CommonReward> reward)>;

    static constexpr std::int32_t _timeOffset = 60;

    ~OperationActivitySystem() override;

    cfg::LotteryType CurrLotteryType = cfg::LotteryType::TenLottery;

    // The open activities, at most one per kind in kind order, that pass the
    // pay gate; of every group when ShowGroup is 0.
    std::vector<OperationActivityData*> GetOpenOperationActivityData(std::int32_t ShowGroup) const;

    void ReceiveVitality(std::int32_t VitalityType);
    void ReceiveAccruedReward(std::int32_t id);
    void ReceiveCuriosaReward();
    void ExchangeCuriosa(std::int32_t Cid);
    void ReceiveRechargeDayReward(std::int32_t Cid);
    void SignLuckyDrawCard(bool IsSingleDraw, DrawResult Act = {});
    void SignLuckyAccruedLuckyDraw(std::int32_t index);
    void ReceivedActivityTaskReward(std::int32_t Taskid);
    void ReceivedSignLuckyAccruedRechargeReward(std::int32_t Rewardid);
    void ReceivedSignLuckyCostStickReward(std::int32_t Rewardid);
    void BuyWelfare(std::int32_t Welfareid);

    // The wish box.
    void SingleLottery();
    void ToSingleLottery();
    void MultipleLottery();
    void ChangeLotteryType();
    void ResetLotteryType() { CurrLotteryType = cfg::LotteryType::TenLottery; }
    void SelectWishItem(std::int32_t id) override;
    std::int32_t CurrSelectItem() const override;
    cfg::CardPoolType BoxType() const override;

    // One frame of the timer: `deltaTime` of scaled time.
    void Step(float deltaTime);
    void RefreshActivityOpenOrClose();
    void RefreshNewDayData();

    void ClearData() override;

    float TimeStep() const { return _timeStep; }
    bool IsUpdateNewDayData() const { return _isUpdateNewDayData; }

protected:
    void OnInit() override;

private:
    void OperationActivityResult(OperationActivityData& data);
    void OnRechargeNumChange(const ::Server::AccruedRechargeNumChangeResponse& msg);
    void OnLuckyDrawTaskData(const ::Server::LuckyDrawTaskDataResponse& msg);
    void OnSignLuckyCostStick(const ::Server::SignLuckyCostStickResponse& msg);
    void OnUpdateDayWelfareInfoData(const ::Server::UpdateDayWelfareInfoDataResponse& msg);
    void RefreshVitality();

    OperationActivityModel* _operationActivityModel = nullptr;
    const Common::IChapterQueries* _chapterModle = nullptr;
    OperationActivityApi _operationActivityApi;
    Vell::Timer _timer;
    float _timeStep = 60;
    float _refreshNewDayTimeOffset = _timeOffset;
    bool _isUpdateNewDayData = false;
    std::shared_ptr<OperationActivitySystem*> self_ = std::make_shared<OperationActivitySystem*>(this);
    Common::Subscriptions subscriptions_;
};

}  // namespace App::Runtime::Activities
