#pragma once
#include <cstdint>

#include "App/Config/Gen/Records.h"
#include "Oru/Core/Architecture/Rules.h"

// What the other features and the shared services read of the dungeons.
// The feature registers its system or model in the game architecture under
// these interfaces as well; while it is not registered an interface is
// missing, which the readers take as "nothing to show".
namespace App::Runtime::Common {

using Oru::Core::Architecture::IUtility;

class IArtifactDungeonQueries : public IUtility {
public:
    virtual bool IsAritfactdungeonTokenReward() const = 0;
    virtual bool DungeonIsUnlock(std::int32_t dungeonId) const = 0;
};

class ILavaSecretDungeonQueries : public IUtility {
public:
    virtual bool HaveRewardCanReceive() const = 0;
    virtual bool IsGrowthFundReward() const = 0;
};

class IGodWarDungeonQueries : public IUtility {
public:
    virtual bool TodayIsChallenge() const = 0;
    // Null when the highest passed level has no row.
    virtual const cfg::GodWarDungeonCfg* HighestGodWarDungeonCfg() const = 0;
    virtual bool IsGrowthFundReward() const = 0;
};

}  // namespace App::Runtime::Common
