#pragma once
#include <functional>

#include "App/Runtime/Battle/Logic/Scene/IBattleScene.h"
#include "Vell/Anim/Animator.h"
#include "Vell/Core/Component.h"
#include "Vell/Math/Vector3.h"

namespace App::Runtime::Battle {

class RoleController;

// A gold or experience piece: it rests where it dropped, then flies home on
// the main player's view (or on a fixed point) and goes back to the scene's
// free queue of its kind. It only shows the drop: the battle credits it in
// its own tick, so a drawn battle and a headless one agree.
class DropModelCtrl : public Vell::Cloneable<DropModelCtrl> {
public:
    // Above the target's position, where a piece lands.
    static inline float FlyHeight = 0.6f;
    static constexpr float StayTime = 2.0f;
    // A long flight takes this long; a short one runs at the least speed.
    static constexpr float FlyToTargetTime = 0.3f;
    static constexpr float MinFlySpeed = 10.0f;

    DropItemModelType dropItemModelType = DropItemModelType::GoldItem;
    Vell::Ref<RoleController> targetCtrl;
    // The marker of "no fixed point".
    static constexpr Vell::Vector3 defaultPos{999.0f, 999.0f, 999.0f};
    Vell::Vector3 targetBoxPos = defaultPos;
    Vell::Ref<Vell::Animator> animator;
    float flyTime = 0.0f;
    bool Recycled = false;
    float flySpeed = 0.0f;
    bool flyStarted = false;
    std::function<void()> CallBack;

    void SetFlyTarget(RoleController* ctrl, std::function<void()> callBack);
    // Keeps the callback of the last SetFlyTarget.
    void SetFlyTargetPos(Vell::Vector3 tarPos);
    // Marked recycled and released, its object destroyed.
    void DestroySelf();

protected:
    void Awake() override;
    void Update() override;
    // A piece still out when the battle scene goes is released with it.
    void OnDestroy() override;

private:
    void Restart(float worldZ);
    bool HasFixedPoint() const { return targetBoxPos != defaultPos; }
    bool TargetPoint(Vell::Vector3& point) const;
    void Arrive(Vell::Vector3 point);
};

}  // namespace App::Runtime::Battle
