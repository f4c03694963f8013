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

// What a chapter mode may change in its monsters: a shorter wave cooldown,
// less experience, extra attributes on every spawn.
struct MonsterSpawnScales {
    float monsterRefreshTimeScaleFactor = 0;
    float monsterExpScaleFactor = 0;
    const std::vector<cfg::Role::AddAttr>* enhanceMonsterAttrs = nullptr;
};

// A chapter battle's clock over the simulation: waves, timed elites, the boss
// warning once the challenge time has run out, the field cleared when the
// warning has been shown and the boss 3 s of battle time later; the result
// after each tick. It draws only from the battle's seeded generators, so the
// battle is the same drawn or headless.
class ChapterBattleFlow {
public:
    enum class Result { Victory, Defeat };

    // `growth`: the monsters' growth, initialised for the chapter; `startMs`:
    // the battle time a quick battle starts at; `enemyCap`: the most monsters
    // on the field, the design data's when 0; `spanPassTimeMs`: the time since
    // the last wave, carried over from the battle before.
    ChapterBattleFlow(const cfg::Tables& tables, const IChapterCfg& chapter, Battle::Logic& logic,
                      ChapterMonsterGrowup& growth, std::int64_t startMs = 0, int enemyCap = 0,
                      std::int64_t spanPassTimeMs = 0);

    // Raised once when the boss is due; the boss's 3 s start when `shown` runs.
    std::function<void(std::function<void()> shown)> onBossWarning;
    // The boss has been spawned.
    std::function<void()> onBossSpawned;
    // The next wave's monster, due within 5 s, and the monster a new wave
    // replaced: the battle's resources come and go with them.
    std::function<void(int monsterId)> onPreloadMonster;
    std::function<void(int monsterId)> onReleaseMonster;

    // One tick, before the elements move.
    void Tick(const MonsterSpawnScales& scales = {});
    // The result after a tick, or none yet: a dead player is a defeat; a boss
    // of this battle that died after the boss was due is a victory.
    std::optional<Result> Check() const;

    std::int64_t TimeMs() const { return timeMs_; }
    // Milliseconds left until the boss is due.
    std::int64_t BossOutMs() const { return bossOutMs_; }
    bool Warned() const { return refreshEnd; }
    std::int64_t SpanPassTimeMs() const { return waves_.SpanPassTimeMs(); }

private:
    // The wave rules' tick, then the timed elites' (at most one a tick), while the boss is not due.
    void UpdateSpanMonster(const MonsterSpawnScales& scales);
    void UpdateSpanElite(const MonsterSpawnScales& scales);
    void SpanBoss(const MonsterSpawnScales& scales);
    // One monster, placed from `basePos` (the player's position, read afresh for each).
    Battle::Role* SpanMonster(int monsterId, const Vell::TSVector& basePos, bool isElite, bool IsBoss,
                              const MonsterSpawnScales& scales);

    const cfg::Tables& tables_;
    const IChapterCfg& chapter_;
    Battle::Logic& logic_;
    cfg::Rules::WaveDriver waves_;
    cfg::Rules::EliteSpawner elites_;
    ChapterMonsterGrowup& growth_;
    std::int64_t timeMs_ = 0;
    std::int64_t bossOutMs_;
    std::optional<std::int64_t> bossAtMs_;
    // The boss warning has been raised.
    bool refreshEnd = false;
    bool bossSpawned_ = false;
    // Kept between spawns so that a spawn allocates nothing once it has grown.
    Battle::HeroAttr spawnAttrs_;
};

}  // namespace App::Runtime::Progression
