#pragma once
#include <cstdint>

#include "Vell/Lang/DateTime.h"

// The shared battle-token panel's sides of a token, which the artifact dungeon and the arena serve.
namespace App::Runtime::Common {

// The shared battle-token panel's side of a token's model: the two paid tiers, the progress value the
// milestones are reached by, a reward's state (-1 paid and not bought, 0 open, 1 claimed) and the period.
class ICommonBattleTokenModel {
public:
    virtual ~ICommonBattleTokenModel() = default;
    virtual bool RechargeToken1IsUnlock() const = 0;
    virtual bool RechargeToken2IsUnlock() const = 0;
    virtual std::int32_t CostItemCount() const = 0;
    virtual std::int32_t RewardState(std::int32_t rewardId, std::int32_t rewardIndex) const = 0;
    virtual Vell::Lang::DateTime GetTokenStartTime() const = 0;
    virtual Vell::Lang::DateTime GetTokenEndTime() const = 0;
};

// The shared battle-token panel's side of a token's system: its claims, and the level shown, the row
// scrolled to and the progress target.
class ICommonBattleTokenSystem {
public:
    struct Panel {
        std::int32_t Level = 0;
        std::int32_t ToIndex = 0;
        std::int32_t Process = 0;
        friend bool operator==(const Panel&, const Panel&) = default;
    };
    virtual ~ICommonBattleTokenSystem() = default;
    virtual void QuickReceiveTokenReward() = 0;
    virtual void ReceiveTokenReward(std::int32_t rewardId, std::int32_t rewardIndex) = 0;
    virtual Panel GetLevelAndToIndexAndPrecess() const = 0;
};

}  // namespace App::Runtime::Common
