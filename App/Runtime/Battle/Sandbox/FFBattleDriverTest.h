#pragma once
#include <functional>
#include <vector>

#include "App/Runtime/Battle/Logic/Scene/FFBattleDriver.h"

namespace App::Runtime::Battle {

// The sandbox form of the scene driver: loads the design data itself and runs
// one hero against two monsters with no game system around it. It lives in
// its own target, which only tests and developer builds link, so the game
// never ships its 100000-HP hero.
class FFBattleDriverTest : public FFBattleDriver {
public:
    int heroId = 100001;
    int monsterId = 100001;

    enum class Phase { WaitFrame, LoadConfig, WaitMonsters, Running, Failed };
    Phase phase = Phase::WaitFrame;

    // Stand-ins for the main player's own readiness test and cast record
    // (its cooldown, RecordCastSkillOperate); a test may watch through them.
    std::function<bool(Role*, int)> skillReady;
    std::function<void(Role*, int)> recordCastSkill;
    std::vector<int> castSkills{10000450};

    void Update() override;

private:
    void StartBattle();
    void SpawnMonsters();
    void CastEachTick();

    float waited_ = 0.0f;
    FP castClock_{};
};

}  // namespace App::Runtime::Battle
