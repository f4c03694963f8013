#pragma once
#include <functional>
#include <string>

#include "App/Config/Gen/Records.h"
#include "Vell/Math/FixedPoint.h"
#include "Vell/Math/FixedVector.h"

namespace App::Runtime::Battle {

class IElementController;
class Role;
class Buff;
class Skill;
enum class BattleMode : int;

// The kinds of piece a killed monster drops.
enum class DropItemModelType : int { GoldItem = 0, ExpItem = 1 };

// The scene component's face toward the simulation. Presentation stays behind
// it, so a headless scene and a drawn one run the same battle.
class IBattleScene {
public:
    virtual ~IBattleScene() = default;
    virtual void OnBattleStart(BattleMode mode) = 0;
    virtual void OnFFBattleStart() = 0;
    virtual void InitRolePositions() = 0;
    virtual void AddRoleController(IElementController* roleCtrl) = 0;
    virtual void AddEffectController(IElementController* effCtrl) = 0;
    virtual void RaiseMonsterDieEvent(Role* monster, int roundId) = 0;
    virtual void RaisePopupTextEvent(cfg::PopupType type, const std::string& strFront, const std::string& str,
                                     Role* actor, Role* target, Vell::FP fP, bool crit, Buff* buff,
                                     const std::string& buffNum, Skill* skill) = 0;
    virtual void ClearWallEffect() = 0;
    // The hurt shake and number of a landed strike, played at its frame.
    virtual void RaiseRoleHurtEvent(Role* /*target*/, Role* /*caster*/, Vell::FP /*hurtTimeRate*/,
                                    std::int64_t /*hurtValue*/, Skill* /*skill*/) {}
    // A hit mode's slowed show of the frame; the logic's own freeze is the role's.
    virtual void FreezeFrameShow(int /*speedRatio*/) {}
    virtual bool IsRobot() const = 0;
    // A piece flying from `pos` (logic) to the main player; a headless scene
    // shows none. The battle has credited the drop already.
    virtual void CreateDropItem(const Vell::TSVector& /*pos*/, DropItemModelType /*itemModelType*/,
                                std::function<void()> /*callBack*/) {}
};

}  // namespace App::Runtime::Battle
