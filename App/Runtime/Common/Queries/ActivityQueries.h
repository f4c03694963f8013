#pragma once
#include <cstdint>
#include <optional>

#include "App/Config/Gen/Records.h"
#include "Oru/Core/Architecture/Rules.h"

// What the other features and the shared services read of the activities.
// The feature registers its system or model in the game architecture under
// these interfaces as well; while it is not registered an interface is
// missing, which the readers take as "nothing to show".
namespace App::Runtime::Common {

using Oru::Core::Architecture::IUtility;

class ISevenDayLoginQueries : public IUtility {
public:
    virtual bool TodayIsReceived() const = 0;
    // The login screen opens by itself once per run of the game.
    virtual bool ThisTimeHaveShown() const = 0;
    virtual void SetThisTimeHaveShown() = 0;
    // Runs before the login screen opens.
    virtual void EnterSevenDayLogin() = 0;
};

class IOperationActivityQueries : public IUtility {
public:
    virtual bool OperationActivityIsOpen(cfg::OperationActivityType type) const = 0;
    virtual bool VitalityAMReceive() const = 0;
    virtual bool VitalityAMIsOpen() const = 0;
    virtual bool VitalityPMReceive() const = 0;
    virtual bool VitalityPMIsOpen() const = 0;
    virtual bool IsReceiveCuriosaReward() const = 0;
    virtual bool RechargeDayIsReward() const = 0;
    virtual bool CheckAccruedRechageRewardRedDot() const = 0;
    virtual std::int32_t FreeSingleLotteryNum() const = 0;
    virtual std::int32_t UseStickTenLotteryNum() const = 0;
    virtual bool ActivityTaskIsReceive() const = 0;
    virtual bool AccruedRechargeRewardIsReceive() const = 0;
    virtual bool CostStickRewardIsReceive() const = 0;
    virtual bool IsFreeOfChargeWelfare() const = 0;
};

class ISevenDayCelebrationQueries : public IUtility {
public:
    virtual bool IsTaskDayReward(std::int32_t day) const = 0;
    virtual bool IsWalfDayReward(std::int32_t day) const = 0;
    virtual std::int32_t GetNodeRewardState(std::int32_t id) const = 0;
    virtual bool IsOpen() const { return false; }
};

// The lucky-draw activity as the main screen's countdown reads it.
class ILuckyDrawQueries : public IUtility {
public:
    // The activity's end in Unix seconds; none while it has no base data.
    virtual std::optional<std::int64_t> LuckyDrawEndTime() const = 0;
};

}  // namespace App::Runtime::Common

namespace App::Runtime::Common {

// The running wish box as the book tips read it: the item chosen as the wish
// and the box's pool. Missing while no wish box runs.
class IWishBoxQueries : public IUtility {
public:
    virtual std::int32_t CurrSelectItem() const = 0;
    virtual cfg::CardPoolType BoxType() const = 0;
    // Makes the item the wish (the box's own select command).
    virtual void SelectWishItem(std::int32_t id) = 0;
};

}  // namespace App::Runtime::Common
