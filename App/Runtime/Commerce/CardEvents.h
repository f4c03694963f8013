#pragma once
#include "App/Runtime/Common/Queries/CommerceQueries.h"
#include "App/Runtime/Common/RedDotEvents.h"

// The card model's and system's events. The free-ad and chartered-book ones
// live with the card queries, since the revive offer outside this feature
// listens to them.
namespace App::Runtime::Commerce {

// After the card's change was applied.
struct MonthCardChangeEvent {};
struct PermanentCardChangeEvent {};
using Common::BuyMonthCardEvent;
using Common::CharteredBookCardChangeEvent;
using Common::FreeAdCardChangeEvent;
// The claimable state may have changed.
using Common::CardRewardStatusChangeEvent;

}  // namespace App::Runtime::Commerce
