#pragma once
#include <cstdint>

#include "App/Config/Gen/Records.h"
#include "Oru/Core/Architecture/Rules.h"

namespace Server {
class ArtifactDungeonChallengeResultResponse;
class GodWarDungeonBattleResultResponse;
class LavaSecretDungeonChallengeResponse;
}  // namespace Server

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

// An artifact dungeon level's result was taken by the server.
struct ArtifactDungeonChallengeResultEvent {};

// The artifact dungeon's battle as the battle requests reach it.
class IArtifactDungeonBattle : public IUtility {
public:
    // The level chosen for the next battle.
    virtual std::int32_t PreparedLevelID() const = 0;
    virtual void EnterBattle() = 0;
};

class IArtifactDungeonLevelState : public IUtility {
public:
    virtual bool UpdateArtifactDungeonLevelState(
        const ::Server::ArtifactDungeonChallengeResultResponse& reply) = 0;
};

// The god-war floor being fought, as its result request reads and updates it.
class IGodWarDungeonBattleModel : public IUtility {
public:
    virtual std::int32_t CurrLevelId() const = 0;
    // Null when the current floor has no row.
    virtual const cfg::GodWarDungeonCfg* CurrGodWarDungeonCfg() const = 0;
    virtual void UpdateBattleResultData(const ::Server::GodWarDungeonBattleResultResponse* resp) = 0;
};

// The lava floor being fought, likewise.
class ILavaSecretDungeonBattleModel : public IUtility {
public:
    virtual std::int32_t CurrLevelId() const = 0;
    // Null when the current floor has no row.
    virtual const cfg::LavaSecretDungeonCfg* CurrLavaSecretDungeonCfg() const = 0;
    virtual void UpdateBattleResultData(const ::Server::LavaSecretDungeonChallengeResponse* resp) = 0;
};

}  // namespace App::Runtime::Common
