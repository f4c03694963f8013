#pragma once
#include <string>
#include <vector>

#include "App/Runtime/Battle/Logic/Missile/Missile.h"
#include "Vell/Math/Vector3.h"

namespace App::Runtime::Battle {

// An area on the field that acts on the roles inside it; a kind of missile.
// Its place, facing, area and movement are here; what it does to roles over
// its life plugs in through `actions`.
class Pitfall : public Missile {
public:
    Pitfall() = default;

    cfg::EShape shapeType = cfg::EShape::None;
    TSVector WithinAreaParam{};
    Vell::Vector3 showPos{};
    int rotateSpeed = 0;
    const cfg::followType* followType = nullptr;
    std::string EffectName;
    float EffectSpeedUp = 0.0f;
    float EffectScale = 1.0f;
    int startAction = 0, startActionRange = 0, enterAction = 0, enterNumCounter = 0;
    int triggerAction = 0, triggerActionRange = 0;
    double triggerInterval = 0.0;
    int leaveAction = 0, endAction = 0, endActionRange = 0;
    std::string endEffect;
    int trapId = 0;
    bool started = false;
    FP startDelay{}, lifeTime{}, triggerTimer{};
    TSVector posOffset{};
    Role* followTargetRole = nullptr;
    std::vector<int> childPitfallList, childPitfallTimeList;
    int childPitfallIndex = 0;
    int pitfallTime = 0;
    bool interruptEnd = false, casterDeadEnd = false;
    const cfg::Combat::FFPitfallCfg* pitfallData = nullptr;
    bool isSpeedEff = true;

    bool Enabled() const { return enabled_; }
    void Enabled(bool on) { enabled_ = on; }
    bool KillBullet() const { return pitfallData != nullptr && pitfallData->KillBullet; }

    static Pitfall* Create(Battle::Logic* logic, int trapId, Battle::Skill* skill, const TSVector& position,
                           Element* target, Element* parent);
    void InitPitfall(Battle::Logic* logic, const cfg::Combat::FFPitfallCfg& record, Battle::Skill* skill,
                     const TSVector& position, Element* target, Element* parent);
    static TSVector CalculatePitfallPos(Battle::Logic* logic, int pitfallId, const Element* caster,
                                        const Element* target);
    static TSVector CalculatePitfallPos(const cfg::Combat::FFPitfallCfg* pitfallData, const Element* caster,
                                        const Element* target);
    bool WithinArea(const TSVector& pos) const;

    // The creating skill was interrupted (or its caster died): true when the
    // trap is stopped or was not running.
    bool Interrupt(bool casterDead);
    void Stop(bool immediate) override;
    using Missile::Stop;
    void OnLogicUpdate(FP dt) override;
    void Recycle() override;
    std::string GetDebugInfo() const override { return "This is Pitfall:  Pitfall" + std::to_string(trapId); }
    std::string ToString() const override { return Missile::ToString(); }

    // The life-time actions (start, enter, trigger, leave, end, children).
    struct Actions {
        std::function<void(Pitfall&)> onStart;
        std::function<void(Pitfall&, FP)> onActive;
        std::function<void(Pitfall&)> onEnd;
        // The effect view's animation speed (1 is normal).
        std::function<void(Pitfall&, float)> onEffectSpeed;
        // One trigger action, every trigger interval after the start.
        std::function<void(Pitfall&)> onTrigger;
    };
    static inline Actions actions;

    static const cfg::Combat::FFPitfallCfg* Record(const Battle::Logic* logic, int id);

private:
    void InitialFacing(const cfg::Combat::FFPitfallCfg& record, const Element* target);
    void TakeStartOffset();
    void Move(FP dt);
    void Turn(FP dt);
    void UpdateEffectSpeed();
    void UpdateChildPitfall();

    bool enabled_ = true;
};

}  // namespace App::Runtime::Battle
