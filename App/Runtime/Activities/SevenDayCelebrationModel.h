#pragma once
#include <cstdint>

#include "App/Config/Rules/CelebrationRules.h"
#include "App/Protobuf/Server.pb.h"
#include "Oru/Core/Architecture/AbstractBases.h"
#include "Vell/Lang/DateTime.h"

namespace App::Runtime::Activities {

// The seven-day celebration as the server last described it: the event's
// times and day, the player's counters and which rewards were taken.
class SevenDayCelebrationModel final : public Oru::Core::Architecture::AbstractModel {
public:
    Vell::Lang::DateTime LoginTime;
    Vell::Lang::DateTime StartTime;
    Vell::Lang::DateTime EndTime;
    // The sum of every day's task list, taken when the model starts.
    std::int32_t TaskCount = 0;

    bool IsOpen() const { return Data.Open; }
    std::int32_t CurDay() const { return Data.CurrentDay; }
    std::int32_t NodeRewardReceiveState() const { return static_cast<std::int32_t>(Data.NodeClaimedMask); }
    std::int32_t WelfareDayRedDotState() const { return static_cast<std::int32_t>(Data.ViewedDayMask); }
    // What the shared rules read: the counters, the masks and the day.
    const cfg::Rules::CelebrationData& State() const { return Data; }

    void UpdateSevenDayCelebrationData(const ::Server::SevenDayCelebrationDataResponse& data);
    void ReceiveSevenDayCelebrationTaskReward(
        const ::Server::ReceiveSevenDayCelebrationTaskRewardResponse& r);
    void ReceiveSevenDayCelebrationNodeReward(std::int32_t state);
    void BuySevenDayCelebrationWelfareReward(const ::Server::BuySevenDayCelebrationWelfareRewardResponse& r);
    std::int32_t GetTaskDataRewardReceiveState(std::int32_t day) const;
    std::int32_t GetWelfareRewardBuyState(std::int32_t day) const;
    void RecordSevenDayCelebrationWelfareDayRedDotState(std::int32_t day);
    bool GetSevenDayCelebrationWelfareDayIsRedDot(std::int32_t day) const;
    // Account change: nothing of the previous account's is kept.
    void Reset();

protected:
    void OnInit() override;

private:
    cfg::Rules::CelebrationData Data;
};

}  // namespace App::Runtime::Activities
