#pragma once
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "App/Runtime/Battle/Logic/Scene/BattleInstance.h"
#include "App/Runtime/Battle/Logic/Utils/RingQueue.h"
#include "App/Runtime/Battle/View/DropModelCtrl.h"
#include "Vell/Async/Task.h"
#include "Vell/Core/GameObject.h"
#include "Vell/Core/Object.h"

namespace App::Runtime::Battle {

enum class FFUIPoputTextType : int {
    EnemyHurt = 0,
    Heal = 1,
    PlayerHurt = 2,
    PlayerCrit = 3,
    EnemyCrit = 4,
    ExclusiveSkill = 5,
    ExclusiveSkillCrit = 6,
    CommonSkill = 7,
    CommonSkillCrit = 8,
    Dodge = 9,
    Buff = 10,
};
const char* NameOf(FFUIPoputTextType t);

// The drawn battle scene: the scene component's effects, wall effects, camera
// shake, freeze-frame speed and damage-number fonts. None of it changes the
// simulation.
class BattleSceneView : public BattleInstance {
public:
    ObjectAgent* LeftWallObject = nullptr;
    ObjectAgent* RightWallObject = nullptr;
    int LastSpeedRatio = -1;
    std::array<Vell::Ref<Vell::Object>, 11> UIPoputTextFonts{};
    std::string _goldRes = "units/fi1002";
    std::string _expRes = "units/FI1001";
    Vell::Ref<Vell::GameObject> _goldModelObj;
    Vell::Ref<Vell::GameObject> _expModelObj;
    // Ring buffers: handing pieces back and forth allocates nothing once warm.
    RingQueue<Vell::Ref<Vell::GameObject>> FreeGoldObjQueue;
    RingQueue<Vell::Ref<Vell::GameObject>> FreeExpObjQueue;
    // Every piece made, so that the clean-up also takes those still flying.
    std::vector<Vell::Ref<DropModelCtrl>> _madePieces;

    // A piece flying from `pos` (logic) to the main player; kinds other than
    // gold and experience do nothing. The callback is the view's only.
    void CreateDropItem(const TSVector& pos, DropItemModelType itemModelType,
                        std::function<void()> callBack) override;
    void CreateItemModel(Vell::Vector3 worldPos, RoleController* targetCtrl, DropItemModelType itemModelType,
                         std::function<void()> callBack);
    void RecycleGoldObject(const Vell::Ref<Vell::GameObject>& obj);
    void RecycleExpObject(const Vell::Ref<Vell::GameObject>& obj);
    void ClearItemDropModel() override;
    // Waits `waitTime` seconds of game time, then hands `obj` back to the battle object pool.
    Vell::Task<void> DelayHideGold(Vell::Ref<Vell::GameObject> obj, float waitTime);

    using BattleInstance::PlayEffect;
    ObjectAgent* PlayEffect(const std::string& name, Vell::Vector3 pos, Vell::Vector3 dir,
                            Vell::Vector3 scale) override;
    void PlayEffect(const std::string& name, const TSVector& pos, const TSVector& dir);
    void CreateWallEffect(const std::string& effectName, Vell::Vector3 wpos, Vell::Vector3 wdir,
                          int leftOrRight) override;
    void ClearWallEffect() override;
    void FreezeFrameShow(int speedRatio) override { LastSpeedRatio = speedRatio; }
    void ResumeFrameShow() {
        if (LastSpeedRatio >= 0 && LastSpeedRatio != 10000) LastSpeedRatio = 10000;
    }

    // Loads the eleven fonts one after another; a failed load ends it.
    Vell::Task<void> InitBattleFonts() override;
    Vell::Ref<Vell::Object> GetBattleFont(FFUIPoputTextType type) const;
    void ClearBattleFonts() override;
};

}  // namespace App::Runtime::Battle
