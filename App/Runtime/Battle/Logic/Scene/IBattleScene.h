#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "App/Config/Gen/Records.h"
#include "Vell/Math/FixedPoint.h"
#include "Vell/Math/FixedVector.h"
#include "Vell/Math/Vector3.h"

namespace App::Runtime::Battle {

class IElementController;
class Element;
class Role;
class Buff;
class Skill;
class ObjectAgent;
struct LocalOperData;
enum class BattleMode : int;
enum class OpType : int;

// The kinds of piece a killed monster drops.
enum class DropItemModelType : int { GoldItem = 0, ExpItem = 1 };

// The scene component's face toward the simulation. Presentation stays behind
// it, so a headless scene and a drawn one run the same battle.
class IBattleScene {
public:
    virtual ~IBattleScene() = default;
    virtual void OnBattleStart(BattleMode mode) = 0;
    virtual void AddRoleController(IElementController* roleCtrl) = 0;
    virtual void AddEffectController(IElementController* effCtrl) = 0;
    virtual void RaisePopupTextEvent(cfg::PopupType type, const std::string& strFront, const std::string& str,
                                     Role* actor, Role* target, Vell::FP fP, bool crit, Buff* buff,
                                     const std::string& buffNum, Skill* skill) = 0;
    virtual void RaiseMonsterDieEvent(Role* monster, int roundId) = 0;
    virtual void OnFFBattleStart() = 0;
    virtual void InitRolePositions(const cfg::Combat::FFMonsterComboCfg* combatConfig) = 0;
    virtual void ClearWallEffect() = 0;
    // The effect at one end of an air wall: the left (0) or right slot.
    virtual void CreateWallEffect(const std::string& /*effectName*/, Vell::Vector3 /*wpos*/,
                                  Vell::Vector3 /*wdir*/, int /*leftOrRight*/) {}
    // The hurt shake and number of a landed strike, played at its frame.
    virtual void RaiseRoleHurtEvent(Role* /*target*/, Role* /*caster*/, Vell::FP /*hurtTimeRate*/,
                                    std::int64_t /*hurtValue*/, Skill* /*skill*/) {}
    // A skill's camera shake: milliseconds and hundredths of a world unit.
    virtual void ShakeCamera(int /*shakeTime*/, int /*shakeRangeX*/, int /*shakeRangeY*/) {}
    // A hit mode's slowed show of the frame; the logic's own freeze is the role's.
    virtual void FreezeFrameShow(int /*speedRatio*/) {}
    virtual bool IsRobot() const = 0;
    // A piece flying from `pos` (logic) to the main player, running
    // `callBack` when it lands; a headless scene shows none.
    virtual void CreateDropItem(const Vell::TSVector& /*pos*/, DropItemModelType /*itemModelType*/,
                                std::function<void()> /*callBack*/) {}
    // A role that changes its form takes its old view off the frame update.
    virtual void removeRoleController(IElementController* /*roleCtrl*/) {}

    // Scene effects: an effect at a world position now, or queued for the
    // frame and share of the tick it belongs to (with a random delay of up to
    // `randomDelayRange` ms taken from the battle generator).
    // The world form gives the effect's handle, none when the scene shows nothing.
    virtual ObjectAgent* PlayEffect(const std::string& /*name*/, Vell::Vector3 /*pos*/, Vell::Vector3 /*dir*/,
                                    Vell::Vector3 /*scale*/) {
        return nullptr;
    }
    virtual void RaisePlayEffectEvent(Element* /*target*/, const std::string& /*effectName*/,
                                      const std::string& /*dummy*/, Vell::Vector3 /*posOffset*/,
                                      Vell::Vector3 /*faceDir*/, Vell::FP /*realPlayTimeRate*/,
                                      int /*randomDelayRange*/, bool /*follow*/) {}

    // The player's operations by logic frame. A scene that files none
    // records nothing and has none to give.
    virtual void RecordSelfOperData(int /*frameId*/, OpType /*operType*/,
                                    const Vell::TSVector& /*operOrient*/, int /*opParam*/, int /*opParam2*/,
                                    bool /*isManual*/) {}
    virtual const std::vector<LocalOperData*>& GetUserOperDataNew(std::int64_t /*playerId*/,
                                                                  int /*frameNo*/) {
        static const std::vector<LocalOperData*> none;
        return none;
    }
    virtual LocalOperData* GetUserOperData(std::int64_t /*playerId*/, int /*frameNo*/) { return nullptr; }
    virtual Vell::TSVector GetOperOrient(std::int64_t /*playerId*/, int /*frameNo*/) const {
        return Vell::TSVector::zero;
    }
};

}  // namespace App::Runtime::Battle
