#pragma once
#include <cstdint>
#include <functional>
#include <vector>

#include "App/Config/Gen/Records.h"
#include "Oru/Core/Architecture/Rules.h"

namespace Server {
class CommonReward;
}

// What the battle screens ask of the chapters' combat preparation and of the
// player's record; progression registers its systems and models under these.
// While one is not registered the screens show nothing for it.
namespace App::Runtime::BattleModes {

using Oru::Core::Architecture::IUtility;

// One reward line of a battle, as the result screen shows it.
struct BattleReward {
    std::int64_t uid = 0;
    std::int32_t cid = 0;
    const cfg::Items::ItemCfg* Cfg = nullptr;
    std::int64_t Num = 0;
    bool IsFirstReward = false;
};

// The rank values of the last arena result, as its result screen shows them.
struct ArenaRankValues {
    std::int32_t RankValue1 = 0;
    std::int32_t RankValue2 = 0;
    std::int32_t RankValueOffset1 = 0;
    std::int32_t RankValueOffset2 = 0;
};

// The rewards of the running or last battle.
class IBattleRewardQueries : public IUtility {
public:
    virtual const std::vector<BattleReward>& Rewards() const = 0;
    virtual ArenaRankValues ArenaRanks() const = 0;
};

// The rewards the combat preparation keeps, as the dungeon modes empty them
// before a battle, so that its result screen shows only its own.
class IBattleRewardStore : public IUtility {
public:
    virtual void ClearBattleRewards() = 0;
};

// The battle speed switch and the doubled reward of a battle; a callback may be empty.
class IChapterCombatActions : public IUtility {
public:
    virtual bool IsDoubleSpeedBattleState() const = 0;
    virtual void SetDoubleSpeedBattle(std::function<void()> callback) = 0;
    virtual void BattleDoubleReward(std::function<void()> callback) = 0;
};

// The challenges the dungeon and arena modes leave to the combat preparation.
class ICombatPrepareChallenges : public IUtility {
public:
    // The level prepared in the artifact dungeon's mode: its cost checked, then sent.
    virtual void ArtifactDungeonChallenge() = 0;
    // The match screen over the challenge of an opponent, the duel entered once it finishes.
    virtual void ArenaChallenge(std::int64_t ChallengeArenaid, bool IsRevenge) = 0;
};

// What the battle screens mark as seen: a chapter's skill-unlock banner and
// the skills the shop has shown.
class IPlayerSkillMarks : public IUtility {
public:
    virtual bool GetIsShowUnlockSkill(std::int32_t Chapterid) const = 0;
    virtual void SetIsShowUnlockSkill(std::int32_t Chapterid) const = 0;
    virtual bool IsNewSkill(std::int32_t skillid) const = 0;
    virtual void SkillNewRecord(const std::vector<std::int32_t>& newSkillid) = 0;
};

}  // namespace App::Runtime::BattleModes
