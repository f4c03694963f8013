#pragma once
#include <memory>
#include <vector>

#include "App/Runtime/Battle/Logic/Core/Logic.h"
#include "App/Runtime/Battle/Logic/Scene/BattleInstance.h"
#include "Vell/Core/Component.h"
#include "Vell/Core/GameObject.h"

namespace App::Runtime::Battle {

// The battle scene's driver: owns the scene's one Logic and binds it to the
// scene component on the same object.
class FFBattleDriver : public Vell::Behaviour, public IGameRule {
public:
    static inline FFBattleDriver* Instance = nullptr;
    static inline IBattleScene* BattleScene = nullptr;

    ~FFBattleDriver() override;

    std::unique_ptr<Battle::Logic> Logic;
    Battle::BattleInstance* BattleInstance = nullptr;
    bool Started = false;
    bool sceneAddDown = false;
    std::vector<BattleRoleData> battleRoles;
    Vell::Ref<Vell::GameObject> barTrans;

    void Awake() override;
    void OnDestroy() override;
    void HandleMonsterDieEvent(const MonsterDieEvent&) override {}
    virtual void ClearResources();
};

class BattleManager {
public:
    static void StartLocalBattle(Logic& logic, int randSeed);
};

struct BattleConfig {
    static inline int screenWidth = 0;
    static inline int screenHeight = 0;
    static inline int graphLevel = 0;
    static inline int ComboTime = 0;
    static void SetScreenResolution(int width, int height) {
        screenWidth = width < height ? width : height;
        screenHeight = width < height ? height : width;
    }
    static int GetScreenWidth() { return screenWidth; }
    static int GetScreenHeight() { return screenHeight; }
    static void SetGraphLevel(int level) { graphLevel = level; }
    static int GetGraphLevel() { return graphLevel; }
};

}  // namespace App::Runtime::Battle
