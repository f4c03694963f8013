#pragma once
#include <cstdint>
#include <functional>
#include <string>

#include "App/Config/Gen/Records.h"
#include "App/Runtime/Battle/Logic/Element/IElementController.h"
#include "Vell/Math/FixedVector.h"
#include "Vell/Math/Vector3.h"

namespace App::Runtime::Battle {

class Role;
class Missile;
class Element;
class Buff;
class Skill;
class IEffectController;
class Logic;
enum class RoleDetailState : std::int32_t;

// The handle of a pooled scene object that carries a role's or an effect's
// view. The simulation only keeps handles and passes them back; nothing it
// reads from one changes the battle.
class ObjectAgent {
public:
    virtual ~ObjectAgent() = default;
    // Runs `action` once the object has loaded (at once when it already has).
    virtual void SetOnLoadAction(std::function<void(ObjectAgent&)> action) = 0;
    virtual void SetPosition(Vell::Vector3 worldPos) = 0;
    virtual void SetLocalScale(Vell::Vector3 scale) = 0;
    // The object's effect view; with `add` one is added when it has none.
    virtual IEffectController* GetEffectController(bool add) = 0;
    // Every animator of the object plays at `speed` (1 is normal).
    virtual void SetAnimatorSpeed(float speed) = 0;
};

// The effect view: a missile's, a trap's or a scene effect's.
class IEffectController : public IElementController {
public:
    virtual void ApplyReverseRotate(Vell::Vector3 dir) = 0;
    virtual void SetOffsetPos(Vell::Vector3 offset) = 0;
    virtual void PlayHitSound(Battle::Logic* logic, const std::string& hitSound) = 0;
};

// Battle sounds by name (under "Sound/combat" unless the name says otherwise).
class IBattleSound {
public:
    virtual ~IBattleSound() = default;
    virtual void PlayBattleSound(const std::string& name) = 0;
};

// The view of one artifact a role carries.
class BattleArtifact {
public:
    virtual ~BattleArtifact() = default;
    virtual void Stop() = 0;
    virtual void PlayFlyPerform(const std::string& /*mName*/, int /*delayTime*/) {}
    std::string modelName;
    Role* m_Role = nullptr;
    // The artifact's place in its owner's loadout.
    int posType = 0;
};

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
    // An artifact's view for its model; none for "" or "nil".
    virtual BattleArtifact* CreateArtiObj(const std::string& /*modelName*/) { return nullptr; }
    // A named effect from logic vectors, owned by `effect` when given (which
    // the simulation has already set running); none when it cannot be made.
    virtual ObjectAgent* CreateEffectController(const std::string& /*effectRes*/,
                                                const Vell::TSVector& /*pos*/,
                                                const Vell::TSVector& /*direction*/, float /*scale*/,
                                                Element* /*effect*/, bool /*changePos*/) {
        return nullptr;
    }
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
    // The camera is in an FF battle and follows `logic`.
    virtual void SetInFFBattle(Battle::Logic* /*logic*/) {}
    // `logic` is about to be freed: a camera following it stops.
    virtual void LeaveFFBattle(Battle::Logic* /*logic*/) {}
    // Shifts the follow position by a signed amount.
    virtual void SetFollowOffset(int /*offset*/) {}
    // Back to the battle's view size.
    virtual void RestoreBattleSize() {}
    virtual void GrayOutScreen() {}
    // Switches the camera's radial blur off.
    virtual void ClearRadialBluShow() {}
};

// A role view's face toward the battle, beside its element controller. The
// role reaches it through its controller; a role without one calls nothing.
// Every call is presentation only: nothing it returns changes the battle.
class IRoleView {
public:
    virtual ~IRoleView() = default;
    virtual float FloatingBarHideTime() const = 0;
    virtual void DoHurtShake(Role* attacker) = 0;
    // Resets scale, shader and attached models, and hands the view back to
    // the pool once its death dissolve has finished.
    virtual void Unspawn() = 0;
    virtual void HideFloatingBar() = 0;

    // Plays the animation of the new detail state.
    virtual void OnStateChange(RoleDetailState /*state*/) {}
    virtual void ShowThisPlayer() {}
    // Called when this role becomes the main player and after a camera resize; no effect in this game.
    virtual void CheckRadialBlurPos() {}
    virtual void HideThisPlayer() {}
    virtual void ShowFloatingBar() {}
    virtual void ResetControlState() {}
    // True activates the scene object and shows the floating bar; false
    // deactivates it and hides the bar.
    virtual void Invisible(bool /*show*/) {}
    // Hides the model for `param` milliseconds.
    virtual void HideObject(int /*param*/) {}
    // The count-down bar; IsInAkill is true while it shows.
    virtual void ShowRoleBigEffTime(bool /*show*/, Vell::FP /*showTime*/, int /*InWhich*/) {}
    virtual bool IsInAkill() const { return false; }
    // The hit flash.
    virtual void OnDamagedShaderChange(bool /*isCrit*/) {}
    virtual void EnableUnaffectedShader() {}
    virtual void DisableUnaffectedShader() {}
    virtual void ApplyFreezeShader() {}
    virtual void ApplyBanishShader() {}
    virtual void ApplyStoneShader() {}
    virtual void DisableStoneShader() {}
    virtual void ResetRoleShader() {}
    virtual void ApplySecondaryTex() {}
    virtual void DisableSecondaryTex() {}
    virtual void ResetModelScale(bool /*flag*/) {}
    virtual void AddWeaponParts() {}
    virtual void ResetWing(const std::string& /*boneName*/) {}
    virtual void ClearShadowParts() {}
    virtual void setSkinAlpha(float /*Alpha*/) {}
    // The afterimage trail, in seconds.
    virtual void addDragEffect(float /*Interval*/, float /*FadeoutTime*/) {}
    virtual void removeDragEffect() {}
    // The world position of the bone `name`; false when there is none.
    virtual bool FindBonesTrans(const std::string& /*name*/, Vell::Vector3& /*worldPos*/) { return false; }
    // An effect on the role at the bone `skeletonName`, shifted by a world
    // offset; the handle, or none when it is not made.
    virtual ObjectAgent* AddEffect(const std::string& /*name*/, const std::string& /*skeletonName*/,
                                   Vell::Vector3 /*offset*/, bool /*follow*/,
                                   std::function<void()> /*doneCallback*/) {
        return nullptr;
    }
    virtual void RemoveEffect(IEffectController* /*effectCtrl*/) {}
    // The joystick direction indicator of the player's hero.
    virtual void HideRockerIndicatorObj() {}
    virtual bool RockerHolding() const { return false; }
    virtual void RockerHolding(bool /*holding*/) {}
};

// The view-wide teardown of a battle: shared floating bars and effect assets,
// the battle object pool, the cached sounds, the engine's unused assets, the
// resource record.
class IBattleTeardown {
public:
    virtual ~IBattleTeardown() = default;
    virtual void ClearFloatingBars() = 0;
    virtual void ClearEffectAssets() = 0;
    virtual void ClearBattleResources() = 0;
    virtual void ClearSoundCache() = 0;
    // The engine's unused assets, then a full garbage collection.
    virtual void UnloadUnusedAssets() = 0;
    virtual void DumpResRecord() = 0;
};

// Where the simulation finds the presentation. Every member may be absent:
// the battle then runs headless. Each battle has its own (BattleContext).
struct BattleViews {
    ICreateManager* createManager = nullptr;
    IPopupText* popupText = nullptr;
    IBattleCamera* camera = nullptr;
    IBattleSound* sound = nullptr;
    IBattleTeardown* teardown = nullptr;
    void Reset() { *this = BattleViews{}; }
};

}  // namespace App::Runtime::Battle
