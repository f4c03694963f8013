#pragma once
#include <string>

#include "App/Config/Gen/Records.h"
#include "Vell/Math/FixedVector.h"
#include "Vell/Math/Vector3.h"

namespace App::Runtime::Battle {

class Role;
class Missile;
class Element;
class Buff;
class Skill;
class IElementController;
class ObjectAgent;

// The view factory.
class ICreateManager {
public:
    virtual ~ICreateManager() = default;
    virtual void CreateRoleController(Role* role) = 0;
    // The missile is already running when this is called: the flag is the
    // simulation's, so headless and drawn battles agree.
    virtual void CreateEffectController(Missile* effect) = 0;
    // A scene effect by name at a world position and direction, placed and
    // scaled by the factory; none when it cannot be made.
    virtual ObjectAgent* CreateEffect(const std::string& name, Vell::Vector3 pos, Vell::Vector3 dir,
                                      Vell::Vector3 scale) = 0;
    // Back to the battle object pool.
    virtual void Unspawn(ObjectAgent* agent) = 0;
};

// The damage and status texts.
class IPopupText {
public:
    virtual ~IPopupText() = default;
    virtual void CreateText(cfg::PopupType type, const std::string& contentfront, const std::string& content,
                            Role* actor, Role* caster, bool crit, int fPTime, Buff* buff,
                            const std::string& buffNum, Skill* skill) = 0;
    virtual void Update(float dt) = 0;
    virtual void ClearAllTexts() = 0;
    virtual void ClearCamera() = 0;
    virtual void SetMaingamePlayer(Role* role) = 0;
};

// The battle camera; possibly absent.
class IBattleCamera {
public:
    virtual ~IBattleCamera() = default;
    virtual void InitCameraPos() = 0;
    virtual void RestoreCamera() = 0;
    virtual void ShakeCamera(float time, float rangeX, float rangeY) = 0;
    virtual void ClearAllWeatherEff() = 0;
    virtual void SetFollowModeFF() = 0;
    virtual void SetCameraCanSwipe(bool on) = 0;
    virtual void MarkChangeRole() = 0;
};

// A role view's extra face toward the scene's event handling.
class IRoleView {
public:
    virtual ~IRoleView() = default;
    virtual float FloatingBarHideTime() const = 0;
    virtual void DoHurtShake(Role* attacker) = 0;
    virtual void Unspawn() = 0;
    virtual void HideFloatingBar() = 0;
};

// Where the simulation finds the presentation. Every member may be absent:
// the battle then runs headless.
struct BattleViews {
    static inline ICreateManager* createManager = nullptr;
    static inline IPopupText* popupText = nullptr;
    static inline IBattleCamera* camera = nullptr;
    static void Reset() {
        createManager = nullptr;
        popupText = nullptr;
        camera = nullptr;
    }
};

}  // namespace App::Runtime::Battle
