#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "App/Runtime/Battle/Logic/Core/Logic.h"
#include "App/Runtime/Battle/Logic/Scene/BattleInstance.h"
#include "Vell/Core/Component.h"
#include "Vell/Core/GameObject.h"

namespace App::Runtime::Battle {

// The scrolling background the driver owns; the drawn scene provides it.
class IBattleBackground {
public:
    virtual ~IBattleBackground() = default;
    virtual void LoadBattleScene(const std::string& bgName, std::function<void()> loadDoneAction) = 0;
    virtual void DelScene() = 0;
    // Destroys the background and releases its model.
    virtual void Destroy() = 0;
};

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
    // Absent headless: loads then only run their done action.
    IBattleBackground* background = nullptr;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    // The screen never sleeps and stays portrait; the battle keeps its size.
    void InitDevice();
    void LoadBattleScene(const std::string& bgName, std::function<void()> loadDoneAction);
    void ChangeBattleScene(const std::string& bgName) { LoadBattleScene(bgName, {}); }
    void DelScene();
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
        screenWidth = width;
        screenHeight = height;
    }
    static int GetScreenWidth() { return screenWidth; }
    static int GetScreenHeight() { return screenHeight; }
    static void SetGraphLevel(int level) { graphLevel = level; }
    static int GetGraphLevel() { return graphLevel; }
};

}  // namespace App::Runtime::Battle
