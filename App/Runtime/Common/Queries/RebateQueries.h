#pragma once
#include "Oru/Core/Architecture/Rules.h"
#include "Vell/Async/Task.h"

// What the main screen reads of the recharge rebate and the everyday gift. Each feature system registers
// itself under its interface; while it is not registered the interface is missing and the entry stays hidden.
namespace App::Runtime::Common {

using Oru::Core::Architecture::IUtility;

// The recharge rebate's entry on the main screen.
class IRechargeRebatesQueries : public IUtility {
public:
    // Asks the server's function switch when the activity is open or its rebate can be claimed.
    virtual Vell::Task<bool> IsShowRechargeRebates() = 0;
};

// After a rebate claim was applied.
struct ReceiveRechargeRebatesRewardEvent {};

// The everyday gift's entry on the main screen.
class IEverydayGiftQueries : public IUtility {
public:
    virtual bool IsUnlock() const = 0;
    virtual bool IsHaveBoughtAllGift() const = 0;
    // Resumes (true) or pauses (false) the gift's day check.
    virtual void SetTimerState(bool running) = 0;
};

// After the day's bought list was replaced by a purchase reply.
struct SuccessBuyEverydayGiftEvent {};
// After a new day of the everyday gift was applied.
struct EverydayGiftRefreshTimeEvent {};

}  // namespace App::Runtime::Common
