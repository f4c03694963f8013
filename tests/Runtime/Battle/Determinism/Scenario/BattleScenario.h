#pragma once
// Battles over in-code design data, run headless through the scene driver the
// way a battle system runs them, with a hash of the logic state after every
// tick. Shared by the determinism checks, the rule-coverage battle, the -O0
// hash printer and the benchmarks; it uses no test framework.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "App/Config/TableBuffer.h"
#include "App/Config/TableWriter.h"
#include "App/Config/Tables.h"
#include "App/Runtime/Battle/Logic/Core/Logic.h"
#include "App/Runtime/Battle/Logic/Scene/BattleInstance.h"
#include "App/Runtime/Battle/Logic/Utils/RuleCoverage.h"
#include "Vell/Core/GameObject.h"

namespace App::Runtime::Battle::Scenario {

// The logic state's hash after a tick (BattleStateHash).
std::uint64_t TickHash(const Logic& logic);

// Design data as named blocks, the registry built from them on demand.
struct DesignData {
    std::map<std::string, cfg::Bytes> blocks;

    template <typename Row>
    void Add(const char* block, const std::vector<Row>& rows) {
        blocks[block] = cfg::WriteTable(rows);
    }
    // Every table not given is empty; the one-row tables at their defaults.
    std::shared_ptr<cfg::Tables> Build() const;
};

// One spawn of a battle: a monster template at an offset from the battle
// line's start, with its attributes, at a logic tick (0: when the battle
// starts).
struct Spawn {
    int tick = 0;
    int monster = 0;
    TSVector at{};
    std::int64_t hp = 0;
    std::int64_t attack = 0;
    std::int64_t moveSpeed = 0;
    int side = -1;  // -1 enemy, 1 friend
};

// A whole battle: data, the hero's loadout and what spawns when.
struct BattleSetup {
    // Served as the design data container: a drawn battle's camera reloads it.
    std::shared_ptr<const DesignData> design;
    BattleRoleData hero;
    std::vector<Spawn> spawns;
    // Runs at the start of every tick with the tick number (from 1).
    std::function<void(Logic&, int tick)> onTick;
    // The hero fights by its own decisions rather than the player's input.
    bool heroByAI = true;
    // Ends the run after this many battle ticks whatever the result (0: no
    // limit).
    int maxTicks = 0;
};

struct Options {
    float frameSeconds = 0.034f;  // one engine frame
    float fixedSeconds = 0.02f;   // the engine's fixed step
    float timeScale = 1.0f;
    bool battleLog = false;
    bool recordingViews = false;
    // Makes the battle's scene component on its root in place of the plain
    // one (a drawn scene); the views it needs are the caller's to install.
    std::function<BattleInstance*(Vell::GameObject& root)> makeScene;
    // The presentation each battle starts with (a drawn scene's); none
    // headless. The recording views take its place when asked for.
    BattleViews views;
    int seed = 7;
    int maxFrames = 40000;
};

struct Outcome {
    BATTLE_RESULT result = BATTLE_RESULT::BATTLE_RESULT_DEFAULT;
    // Logic ticks up to the one that decided the result (or the last one run).
    int ticks = 0;
    // From the first battle tick up to the deciding one.
    std::vector<std::uint64_t> tickHashes;
    std::uint64_t finalHash = 0;
    // What the recording views received (0 when headless).
    std::size_t viewCalls = 0;
    // The rule handlers the battle ran.
    std::shared_ptr<RuleCoverage> coverage;
};

// Runs `battle` to VICTORY (every spawn done and no enemy left) or DEFEAT (the
// hero dead), or until maxFrames engine frames have passed. The design data is
// installed as the loaded data for the run. Cleans the battle up afterwards
// (OnBattleCleanUp, CleanUpMemory) and leaves the engine ready for the next.
Outcome Run(const BattleSetup& battle, const Options& options = {});
// The battles at once in one engine, each with its own scene, so their ticks
// interleave; each records as Run would alone. Over the first battle's design
// data (the design data is the process's).
std::vector<Outcome> RunTogether(const std::vector<BattleSetup>& battles, const Options& options = {});

// The determinism battle: a hero with a melee basic attack, a missile skill
// and a trap skill on an action timeline, against two waves of melee and
// ranged monsters; extra missiles fly from the hero every 20 ticks.
// `heroAttack` 400 wins, 5 loses.
// With `withArt` the fighters name models, the hero wears an outfit with the
// ribbon "sash", the monsters flash when hit and the missiles fly resources (nothing the simulation reads).
// With `Grab` the hero carries
// the enemy nearest to it on its "RightWeapon" bone for half a second every 40 ticks; with `Transform` the
// hero turns for a second every 60 ticks into hero 1002, a fifth bigger, which strikes wider and faster.
enum class DuelExtra { None, Grab, Transform };
BattleSetup DuelBattle(std::int64_t heroAttack = 400, bool withArt = false,
                       DuelExtra extra = DuelExtra::None);

// Battles over data that uses every skill action type, effect type, decision
// type, buff special effect, missile fly mode and trap follow type.
std::vector<BattleSetup> CoverageBattles();

// The rule kinds as the schema lists them: for each family, the ids its
// subclasses dispatch on, with their names.
struct KindId {
    RuleKind kind;
    int id;
    std::string name;
};
std::vector<KindId> SchemaRuleKinds();
const char* NameOf(RuleKind kind);

}  // namespace App::Runtime::Battle::Scenario
