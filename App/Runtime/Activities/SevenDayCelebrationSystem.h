#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "App/Config/Gen/Records.h"
#include "App/Runtime/Activities/SevenDayCelebrationApi.h"
#include "App/Runtime/Common/IClearData.h"
#include "App/Runtime/Common/Queries/ActivityQueries.h"
#include "App/Runtime/Common/Subscriptions.h"
#include "Oru/App/Stats/StatsValue.h"
#include "Oru/Core/Architecture/AbstractBases.h"
#include "Vell/Async/Timer.h"

namespace App::Runtime::Activities {

class SevenDayCelebrationModel;

// The seven-day celebration: which tasks, nodes and welfare packs can be
// taken, the claims and purchases, the page-seen marks and the new day.
class SevenDayCelebrationSystem final : public Oru::Core::Architecture::AbstractSystem,
                                        public Common::IClearData,
                                        public Common::ISevenDayCelebrationQueries {
public:
    // The minimum spacing of new-day requests, in seconds.
    static constexpr float _timeOffset = 60.0f;

    // What reaches outside the feature; a test replaces them.
    struct Hooks {
        std::function<void(const std::string& name, const Oru::App::Stats::StatsProperties* props)> Track;
        std::function<void(const std::string& text)> Toast;
        std::function<void(const std::string& packageId)> PayBuyProduct;
        std::function<bool(std::int64_t cost)> IsEnoughSticks;
    } Hooks;

    SevenDayCelebrationSystem();
    ~SevenDayCelebrationSystem() override;

    void SetApi(std::unique_ptr<SevenDayCelebrationApi> api) { _api = std::move(api); }

    std::int32_t GetTaskDataRewardState(std::int32_t Day, std::int32_t Index, bool IsIGnoreLock) const;
    // (target, progress); (0, 0) for no condition or a kind the event does not count.
    static std::pair<std::int64_t, std::int64_t> GetTaskConditionParams(
        const cfg::Task::TaskConType* conType, const SevenDayCelebrationModel& model);
    std::pair<std::int64_t, std::int64_t> GetTaskConditionParams(const cfg::Task::TaskConType* conType) const;
    std::int32_t GetTaskFinishStateCount() const;
    std::int32_t GetNodeRewardState(std::int32_t Nodeid) const override;
    std::int32_t GetWelfareRewardState(std::int32_t Day, std::int32_t Index) const;
    bool IsTaskDayReward(std::int32_t Day) const override;
    bool IsWalfDayReward(std::int32_t Day) const override;
    bool IsOpen() const override;

    void ReceiveSevenDayCelebrationTaskReward(std::int32_t Day, std::int32_t Index);
    void ReceiveSevenDayCelebrationNodeReward(std::int32_t Nodeid);
    void BuySevenDayCelebrationWelfareReward(std::int32_t Day, std::int32_t Index);
    void RecordSevenDayCelebrationWelfareDayRedDotState(std::int32_t Day);
    void RefreshNewDayData();
    void ClearData() override;

    // Applies a data reply (the login copy first, silently).
    void SevenDayCelebrationData(const ::Server::SevenDayCelebrationDataResponse& data);
    // The per-frame day check, with the frame's scaled seconds.
    void Update(float deltaSeconds);
    bool IsUpdatingNewDayData() const { return _isUpdateNewDayData; }

protected:
    void OnInit() override;

private:
    void SendRedDotEvents();
    void OnBuyWelfare(const google::protobuf::Message* msg);

    SevenDayCelebrationModel* _model = nullptr;
    std::unique_ptr<SevenDayCelebrationApi> _api;
    Vell::Timer _timer;
    bool _init = false;
    bool _isUpdateNewDayData = false;
    float _timeStep = 1.0f;
    float _refreshNewDayTimeOffset = _timeOffset;
    Common::Subscriptions _subscriptions;
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

}  // namespace App::Runtime::Activities
