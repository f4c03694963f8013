#pragma once
#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "App/Config/Gen/Records.h"
#include "App/Runtime/Battle/Logic/Pool/IRecycle.h"
#include "App/Runtime/Battle/Logic/Skill/SkillRecords.h"
#include "Vell/Math/FixedPoint.h"
#include "Vell/Math/Vector3.h"

namespace App::Runtime::Battle {

class ObjectAgent;
class AttributeDataBase;
class Buff;
class Role;
class Skill;

// What a buff asks of the role side (its buff list, attribute updates, heals,
// casts). The buff never touches the list itself; without an installed
// implementation these requests do nothing.
class IBuffRoleOps {
public:
    virtual ~IBuffRoleOps() = default;
    virtual void RemoveBuff(Role* /*owner*/, Buff* /*buff*/, bool /*rebuild*/, bool /*isCollect*/) {}
    virtual void RemoveBuffById(Role* /*owner*/, int /*buffId*/, bool /*rebuild*/) {}
    virtual void AddBuff(Role* /*owner*/, int /*buffId*/, Role* /*caster*/, bool /*rebuild*/,
                         int /*source*/) {}
    // Attribute update without popup.
    virtual void ChangeAttr(Role* /*owner*/, cfg::Role::AttrType /*attr*/, std::int64_t /*delta*/,
                            Role* /*source*/) {}
    // Forced HP heal.
    virtual void Heal(Role* /*target*/, std::int64_t /*amount*/) {}
    // HP recovery with the role itself as source.
    virtual void RecoverHP(Role* /*owner*/, std::int64_t /*amount*/) {}
    virtual void CastTriggered(Role* /*caster*/, int /*skillId*/, Role* /*target*/) {}
    virtual void ResetDeltaCDTime(Role* /*owner*/, int /*skillId*/) {}
    virtual void ChangeNewWeapon(Role* /*owner*/, int /*weaponId*/) {}
    virtual void CheckChangeBuffData(Role* /*owner*/, Buff* /*buff*/) {}
    // Recomputes the role's attributes.
    virtual void InitAttributes(Role* /*owner*/) {}
    virtual void RestoreCollideRadius(Role* /*owner*/, int /*radius*/) {}
    virtual void RestoreCircleRadius(Role* /*owner*/, int /*radius*/, int /*range*/) {}

    // The owner's form under a buff: model, hero and model scale. A hero brings
    // its skills and attributes, so these run whether the owner is drawn or not.
    // The caster's weapon skin suffix of effect names ("" for none).
    virtual std::string WeaponSkinSuffix(Role* /*caster*/) { return {}; }
    // ModelScale += delta; with `resetFirst` it is set to 1 before.
    virtual void ChangeModelScale(Role* /*owner*/, float /*delta*/, bool /*resetFirst*/) {}
    virtual void TransformModel(Role* /*owner*/, const std::string& /*model*/) {}
    virtual void LeaveTransformModel(Role* /*owner*/, const std::string& /*model*/) {}
    virtual void TransHero(Role* /*owner*/, int /*heroId*/) {}
    virtual void ReturnBaseHero(Role* /*owner*/) {}
    virtual void RemoveBuffObjectAgent(Role* /*owner*/, int /*buffId*/) {}
};

// The role view's operations a buff's look uses; a role view that supports
// them implements this beside IElementController.
class IBuffRoleView {
public:
    virtual ~IBuffRoleView() = default;
    virtual void AddDragEffect(float interval, float fadeoutTime) = 0;
    virtual void RemoveDragEffect() = 0;
    // An effect on the role at `dummy`, following it; none when not made.
    virtual ObjectAgent* AddEffect(const std::string& name, const std::string& dummy, Vell::Vector3 offset,
                                   Vell::Vector3 faceDir, bool follow) = 0;
    virtual void ApplySecondaryTex() = 0;
    virtual void DisableSecondaryTex() = 0;
    // The world position of the bone `name`; false when there is none.
    virtual bool FindBone(const std::string& name, Vell::Vector3& worldPos) = 0;
    virtual Vell::Vector3 LocalScale() const = 0;
    virtual void SetLocalScale(Vell::Vector3 scale) = 0;
    // Hangs this view's object under `carrier`'s bone at local position zero.
    virtual void HangOnBone(IBuffRoleView& carrier, const std::string& bone) = 0;
    // Takes the object off the bone: world x and z kept, height 1, turned 90
    // degrees about the vertical axis. The role's logic position is not the view's to give.
    virtual void TakeOffBone() = 0;
};

// One timed effect on one role; pooled. Aligned to a cache line so that what
// every tick of a buff reads (the base's caster and time, the record, the
// removal flags, the control effects) shares one line: a crowd's buffs
// outgrow the caches.
class alignas(64) Buff : public SkillBuffBase, public IRecycle {
public:
    // Room for a buff's effects and attribute kinds (pools ask for it).
    void ReserveRoom() {
        AppliedEffects.reserve(4);
        haveValueAttrList.reserve(4);
        havePlusValueAttrList.reserve(4);
    }
    struct BuffHitEffect {
        std::string Name;
        std::string HitEffect;
        int HitOrder = 0;
    };

    // Read every tick: kept first, beside the base's caster and time.
    const cfg::Combat::FFBuffCfg* BuffData = nullptr;
    bool IsRemoveOnDeath = false;
    bool IsRemoveOnCasterDeath = false;
    // Toughness took a timed buff's duration to 0 or below: it ends at its next update.
    bool toughEndsIt_ = false;
    std::vector<cfg::ControlEffect> ControlEffects;
    Role* Owner = nullptr;
    Skill* CreatorSkill = nullptr;
    int sourceTreasure = 0;
    std::vector<cfg::ControlEffect> AppliedEffects;
    std::vector<cfg::Role::AttrType> haveValueAttrList;
    std::vector<cfg::Role::AttrType> havePlusValueAttrList;
    AttributeDataBase* Attributes = nullptr;
    std::int64_t Protection = 0;
    int Recharge = 0;
    float ExTimes = 0;
    float ExDPS = 0;
    void* ExParamO1 = nullptr;
    // Set by the role; "none" is an empty list.
    std::vector<cfg::Role::AttrType> GrowthFields;
    std::vector<int> CDReductions;
    std::vector<int> OverRemovePitfall;
    std::vector<int> AdditionalEffects;
    int ControlTimesDelete = 0;
    bool ChangeTargetDelete = false;
    std::array<float, 3> GrabPoint{1.f, 1.f, 1.f};
    int beforeCircleRadius = 0;
    int CollideRadius = 0;
    std::int64_t SpecialEffectPlusValue = 0;

    static constexpr std::array ForbidMoveBuffSet{
        cfg::ControlEffect::Root,   cfg::ControlEffect::Static,   cfg::ControlEffect::Immoblilize,
        cfg::ControlEffect::Sleep,  cfg::ControlEffect::Imprison, cfg::ControlEffect::Solidify,
        cfg::ControlEffect::Inhuman};
    static constexpr std::array ForbidCastSkillBuffSet{
        cfg::ControlEffect::Root,        cfg::ControlEffect::Static, cfg::ControlEffect::Immoblilize,
        cfg::ControlEffect::MindControl, cfg::ControlEffect::Sleep,  cfg::ControlEffect::Imprison,
        cfg::ControlEffect::Solidify,    cfg::ControlEffect::Inhuman};

    // The role side's operations; the role installs them once.
    static void SetRoleOps(IBuffRoleOps* ops);
    static IBuffRoleOps* RoleOps();

    static Buff* Create(const cfg::Combat::FFBuffCfg* data, Role* owner, Role* caster, Skill* skill);
    // The buff record of `id`, or none with a logged error.
    static const cfg::Combat::FFBuffCfg* Record(const Battle::Logic* logic, int id);
    void InitBuff(const cfg::Combat::FFBuffCfg* data, Role* owner, Role* caster, Skill* skill);
    void ResetDuringTime();
    void AdjustCDTime();
    void OnLogicUpdate(Vell::FP dt);
    void InitBuffAttr();
    std::int64_t OnHurt(std::int64_t injury, cfg::HurtType injuryType, const Skill* skill, bool& isShield);
    virtual void OnDestroyed();
    void ChangeBuffData(const std::string& field, int changeType, const cfg::List<int>* paramList,
                        const std::string& strParam);
    void PopDamageText(cfg::ShieldClass shieldClass, std::int64_t value);

    // The buff's look on its owner.
    ObjectAgent* CreateBuffEffect();
    void GrabOwner();
    void ReleaseOwner();
    void reloadBuffEff();
    void ChangeBig();
    void changeSmall();
    void ClearBuffEffect();
    void RmoveBuffAddParticleSystem();

    bool HaveControlEffect(cfg::ControlEffect ce) const;
    bool IsControlBuff() const;
    bool HaveImmuneBuff() const;
    bool IsUnControllable() const { return HaveControlEffect(cfg::ControlEffect::Unaffected); }
    bool IsAllImmune() const { return HaveControlEffect(cfg::ControlEffect::AllImmune); }
    bool ForbidMove() const;
    bool CannotMove() const;
    bool ForbidCastSkill() const;
    void RecordAppliedControlEffect(cfg::ControlEffect effect) { AppliedEffects.push_back(effect); }

    // Record pass-throughs (0 / false without a record).
    int ID() const { return BuffData != nullptr ? BuffData->ID : 0; }
    int MaxOverlayLayer() const { return BuffData != nullptr ? BuffData->MaxOverlayLayer : 0; }
    cfg::OverlayMode OverlayType() const {
        return BuffData != nullptr ? BuffData->OverlayType : cfg::OverlayMode{};
    }
    int AmplifyRelyType() const { return BuffData != nullptr ? BuffData->AmplifyRelyType : 0; }
    int MutexBuffID() const { return BuffData != nullptr ? BuffData->MutexBuffID : 0; }
    int SkillReplace() const { return BuffData != nullptr ? BuffData->SkillReplace : 0; }
    int HeroWeapon() const { return BuffData != nullptr ? BuffData->HeroWeapon : 0; }
    bool ChangeRemove() const { return BuffData != nullptr && BuffData->ChangeRemove; }
    bool ChangeWeaponRemove() const { return BuffData != nullptr && BuffData->ChangeWeaponRemove; }
    bool FriendCanHit() const { return BuffData != nullptr && BuffData->FriendCanHit; }
    int ShakeCamera() const { return BuffData != nullptr ? BuffData->ShakeCamera : 0; }
    bool MoveThenDelete() const { return BuffData != nullptr && BuffData->MoveThenDelete; }
    bool VertigoThenDelete() const { return BuffData != nullptr && BuffData->VertigoThenDelete; }
    bool InjuredThenDelete() const { return BuffData != nullptr && BuffData->InjuredThenDelete; }
    bool DodgeThenDelete() const { return BuffData != nullptr && BuffData->DodgeThenDelete; }
    bool CombatEndThenDelete() const { return BuffData != nullptr && BuffData->CombatEndThenDelete; }
    int AddExp() const { return BuffData != nullptr ? BuffData->AddExp : 0; }
    bool NotStatusAlert() const { return BuffData != nullptr && BuffData->NotStatusAlert; }
    bool AllowBeKilled() const { return BuffData != nullptr && BuffData->AllowBeKilled; }
    const cfg::SpecialEffects* SpecialEffects() const {
        return BuffData != nullptr ? BuffData->SpecialEffects.get() : nullptr;
    }

    void Recycle() override;
    std::string GetDebugInfo() const override;

private:
    void ChangeBuffTime(int changeType, std::span<const int> paramList);
    void ChangeAdditionalEffect(std::span<const int> paramList);
    void ChangeBuffAttribute(int changeType, const std::string& strParam, std::span<const int> paramList);
    void RunSpecialEffectOnEnd();
    void RemoveSelf();
    void CountSpecialEffect(int id) const;
    std::string EffectName(const std::string& name) const;
    IBuffRoleView* OwnerView() const;
    ObjectAgent* AttachEffect(IBuffRoleView& view);
};

}  // namespace App::Runtime::Battle
