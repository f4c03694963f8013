#pragma once

// The seven-day login's and the seven-day celebration's own events; their
// red-dot events are the red-dot system's (Common/RedDotEvents.h).
namespace App::Runtime::Activities {

// A claim of today's login reward succeeded.
struct SuccessReceiveSevenDayLoginEvent {};
// A login new-day state was applied, whichever reply carried it.
struct SevenDayLoginEnterNewDayEvent {};

struct ReceiveSevenDayCelebrationTaskRewardEvent {};
struct ReceiveSevenDayCelebrationNodeRewardEvent {};
struct BuySevenDayCelebrationWelfareRewardEvent {};
// A celebration data reply carried the login-day count while the event runs.
struct RefreshNewDayDataEvent {};

}  // namespace App::Runtime::Activities
