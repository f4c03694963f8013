#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "App/Config/Gen/Records.h"
#include "App/Config/Rules/ChapterRules.h"
#include "App/Config/Rules/WaveRules.h"
#include "App/Config/Tables.h"
#include "App/Runtime/Battle/Logic/Core/Logic.h"
#include "App/Runtime/Progression/ChapterMonsterGrowup.h"
#include "App/Runtime/Progression/IChapterCfg.h"

namespace App::Runtime::Progression {

// A chapter battle's clock over the simulation: waves, timed elites, the boss
// warning once the challenge time has run out, the field cleared when the
// warning has been shown and the boss 3 s of battle time later. The chapter
// battle systems are one; the battle tool runs it alone. It draws only from
// the battle's seeded generators, so the battle is the same drawn or headless.
class ChapterBattleFlow {
public:
    enum class Result { Victory, Defeat };

    // Starts the clock of one battle over `logic`. `growth`: the monsters'
    // growth, initialised for the chapter; `enemyCap`: the most monsters on
    // the field, the design data's when 0.
    void BeginFlow(const cfg::Tables& tables, const IChapterCfg& chapter, Battle::Logic& logic,
                   ChapterMonsterGrowup& growth, int enemyCap = 0);
    // The battle is gone: nothing is spawned from here on.
    void EndFlow();
    bool FlowRunning() const { return logic_ != nullptr; }

    // Raised once when the boss is due; the boss's 3 s start when `shown` runs.
    std::function<void(std::function<void()> shown)> onBossWarning;
    // The boss has been spawned.
    std::function<void()> onBossSpawned;
    // The next wave's monster, due within 5 s, and the monster a new wave
    // replaced: the battle's resources come and go with them.
    std::function<void(int monsterId)> onPreloadMonster;
    std::function<void(int monsterId)> onReleaseMonster;

    // One tick, before the elements move.
    void OnBattleUpdate(Vell::FP fixedDeltaTime);
    // The result after a tick, or none yet, for a battle run without a mode:
    // a dead player is a defeat; a boss of this battle that died after the
    // boss was due is a victory.
    std::optional<Result> Check() const;

    void UpdateSpanMonster(Vell::FP fixedDeltaTime);
    void UpdateSpanElite(Vell::FP fixedDeltaTime);
    void SpanBoss();
    // One monster, placed from `basePos` (the player's position, read afresh for each).
    Battle::Role* SpanMonster(int monsterId, const Vell::TSVector& basePos, bool isElite, bool IsBoss);

    const cfg::Combat::FFWaveRuleCfg* _currWaveRuleCfg = nullptr;
    // Battle milliseconds since the last wave; the next battle starts from it.
    Vell::FP _spanPassTime{};
    const cfg::MonsterTimePair* _nextEliteRefreshCfg = nullptr;
    // The chapter's challenge time in milliseconds.
    Vell::FP ChallengeTime{};
    // Battle milliseconds shown as progress, at most ChallengeTime.
    Vell::FP ProcessTime{};
    // Milliseconds left until the boss comes.
    Vell::FP BossOutTime{};
    // The boss warning has been raised.
    bool refreshEnd = false;
    // Extra attributes of every spawned monster, when set; kept between battles.
    std::optional<std::vector<cfg::Role::AddAttr>> enhanceMonsterAttrs;
    // Shortens the wave cooldown and reduces the monsters' experience by these fractions.
    float monsterRefreshTimeScaleFactor = 0;
    float monsterExpScaleFactor = 0;
    // The fighter of the normal monsters now spawned.
    int currentMonsterId = 0;

protected:
    const cfg::Tables* flowTables_ = nullptr;
    const IChapterCfg* flowChapter_ = nullptr;
    Battle::Logic* logic_ = nullptr;
    ChapterMonsterGrowup* growth_ = nullptr;
    int enemyCap_ = 0;

private:
    // The simulation's clock, in seconds: the wave and elite times and the growth read it.
    Vell::FP FlowTotalTime() const { return logic_->PassTime; }

    // The simulation's time at which the boss comes.
    std::optional<Vell::FP> bossAt_;
    bool bossSpawned_ = false;
    // Bad data is logged once, not every tick.
    const cfg::Combat::FFWaveRuleCfg* warnedWaveRule_ = nullptr;
    // Kept between spawns so that a spawn allocates nothing once it has grown.
    Battle::HeroAttr spawnAttrs_;
};

}  // namespace App::Runtime::Progression
