#pragma once
#include <map>
#include <queue>
#include <string>
#include <vector>

#include "App/Runtime/Battle/Logic/Core/Logic.h"
#include "App/Runtime/Battle/Logic/Records/LocalOperData.h"
#include "App/Runtime/Battle/Logic/Scene/IBattleScene.h"
#include "App/Runtime/Battle/Logic/Utils/RingQueue.h"
#include "App/Runtime/Battle/Logic/Views/ViewEvents.h"
#include "Vell/Async/Task.h"
#include "Vell/Core/Component.h"

namespace App::Runtime::Battle {

class ObjectAgent;

class IGameRule {
public:
    virtual ~IGameRule() = default;
    virtual void HandleMonsterDieEvent(const MonsterDieEvent& evt) = 0;
};

// The battle scene component: runs whole logic ticks out of the engine's fixed
// step, files the player's operations, drains the presentation queues and
// drives the views.
class BattleInstance : public Vell::Behaviour, public IBattleScene {
public:
    static inline BattleInstance* Instance = nullptr;
    static inline int cleanCounter = 0;
    static constexpr const char* AUTO_BATTLE_MODE_KEY = "AutoBattleMode";

    BattleInstance();
    ~BattleInstance() override;

    IGameRule* GameRuler = nullptr;
    Battle::Logic* Logic = nullptr;
    // Its battle's views; none between battles.
    const BattleViews& Views() const;
    bool m_battleRunning = false;
    float accumulatedDeltaTime = 0.0f;
    bool isRobot = false;
    bool battleJumpMode = false;
    std::vector<IElementController*> RoleControllers;
    std::vector<IElementController*> EffectControllers;

    // Presentation queues.
    RingQueue<PopupTextEvent> popupTextEventQueue;
    RingQueue<DropItemEvent> dropItemEventQueue;
    RingQueue<MonsterDieEvent> monsterDieEventQueue;
    RingQueue<RoleHurtEvent> roleHurtEventQueue;
    RingQueue<PlayEffectEvent> playEffectEventQueue;

    // Operation buffer.
    LocalOperData SelfOperData;
    std::map<int, LocalOperData*> operDict;
    bool hasOperDict = false;
    LocalOperData OperData;
    std::vector<LocalOperData*> OperDataList;
    std::vector<std::unique_ptr<LocalOperData>> localOperDataList;
    int LocalOperDataIndex = 0;
    std::queue<LocalOperData*> SelfPickTreaQueue;
    int operSendFrame = 0;

    // Engine hooks.
    void OnEnable() override { accumulatedDeltaTime = 0.0f; }
    void FixedUpdate() override;
    void OnDestroy() override;
    // One engine fixed step of dt seconds of game time.
    void RunFixedStep(float dt);

    // IBattleScene
    void OnBattleStart(BattleMode mode) override;
    void OnFFBattleStart() override;
    void InitRolePositions(const cfg::Combat::FFMonsterComboCfg* combatConfig) override;
    void AddRoleController(IElementController* roleCtrl) override;
    void AddEffectController(IElementController* effCtrl) override;
    void RaiseMonsterDieEvent(Role* monster, int roundId) override;
    void RaisePopupTextEvent(cfg::PopupType type, const std::string& strFront, const std::string& str,
                             Role* actor, Role* target, FP fP, bool crit, Buff* buff,
                             const std::string& buffNum, Skill* skill) override;
    void ClearWallEffect() override {}
    void ShakeCamera(int shakeTime, int shakeRangeX, int shakeRangeY) override;
    bool IsRobot() const override { return isRobot; }

    void removeRoleController(IElementController* roleCtrl) override;
    void RaiseRoleHurtEvent(Role* target, Role* caster, FP hurtTimeRate, std::int64_t hurtValue,
                            Skill* skill) override;
    void RaisePlayEffectEvent(Element* target, const std::string& effectName, const std::string& dummy,
                              Vell::Vector3 posOffset, Vell::Vector3 faceDir, FP realPlayTimeRate,
                              int randomDelayRange, bool follow) override;
    void RaiseDropLootsEvent(int, Role*) {}
    void HandleEvents();
    void BattleLogicUpdate();
    void BattleFrameUpdate(float dt);
    void CleanUpMemory();
    void ClearResources();
    // Within a battle: the effect views stop; popups, drops and deaths waiting are dropped.
    void ClearResourcesInBattle();
    // The deaths still waiting are not shown.
    void OnBattleEnd();

    void RecordSelfOperData(int frameId, OpType operType, const TSVector& operOrient, int opParam,
                            int opParam2, bool isManual) override;
    void UpdateLocalOperation();
    const std::vector<LocalOperData*>& GetUserOperDataNew(std::int64_t playerId, int frameNo) override;
    LocalOperData* GetUserOperData(std::int64_t playerId, int frameNo) override;
    TSVector GetOperOrient(std::int64_t playerId, int frameNo) const override;

    bool AutoBattleMode() const { return autoBattleMode_; }
    void AutoBattleMode(bool on);
    bool BattleJumpMode() const { return battleJumpMode; }

    // Presentation hooks; a drawn scene overrides them (and the world
    // PlayEffect of the scene's face).
    using IBattleScene::PlayEffect;
    // An effect owned by `effect`, made by the view factory from logic vectors.
    static ObjectAgent* PlayEffect(const BattleViews& views, const std::string& effectRes,
                                   const TSVector& pos, const TSVector& direction, float scale,
                                   Element* effect, bool isChangePos);
    virtual void PlayRoleEffect(Role* role, const PlayEffectEvent& evt);
    virtual void ClearItemDropModel() {}
    // The damage-number fonts, loaded while the battle scene loads; a headless scene has none.
    virtual Vell::Task<void> InitBattleFonts() { co_return; }
    virtual void ClearBattleFonts() {}
    void InitDevice();
    void SaveAutoBattleMode(BattleMode bmode, bool autoBattleMode);

private:
    static constexpr std::size_t kEventRoom = 256;
    bool Due(int frame, FP rate, float sinceTick) const;
    LocalOperData* getOperData();
    void ClearClassObjectPool();
    void ResetSelfPickTrea();
    void DropOperDict();

    bool autoBattleMode_ = false;
};

}  // namespace App::Runtime::Battle
