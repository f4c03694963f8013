#pragma once
#include <functional>
#include <string>

#include "App/Runtime/Battle/Logic/Role/Role.h"

namespace App::Runtime::Battle {

// A player's pet: follows its master along the battle line and never fights.
// It has no skills, and its attributes are only the extra attributes it was
// made with.
class RolePet : public Role {
public:
    static constexpr float MinDest = 100.0f;
    static constexpr float MaxDest = 180.0f;
    RolePet() { ElemType = cfg::ElementType::PetRole; }

    // The pet's own fields, apart from the role's fields of the same names.
    int GotoNextPositionIndex = 0;
    bool haveMoveDest = false;
    FP idleWaitTime{};
    FP ForceIdleTime{};
    FP attackWaitTime{};
    TSVector delta_idle{};

    // Builds a pet from the pool; none when its template is missing. The
    // id texts are accepted and not used.
    static RolePet* Create(Battle::Logic* logic, BattleRoleData& heroInfo, cfg::SideType side,
                           const Battle::RoleConfig& config, Role* master, const HeroAttr& extraAttr,
                           const std::string& buffids, const std::string& traints,
                           const std::string& skillids);
    // The id texts are accepted and not used.
    void InitPetRole(BattleRoleData& heroInfo, const cfg::Combat::FFHeroCfg* data, cfg::SideType side,
                     const Battle::RoleConfig& config, const HeroAttr& extraAttr, const std::string& buffids,
                     const std::string& traits, const std::string& skillids);
    void InitRankPet() { Rank = HeroInfo.heroRank; }
    // A pet gets no skills from its groups.
    void InitSkill(int, const cfg::Combat::FFSkillGroupCfg*) override {}
    using Role::InitSkill;
    void InitAttributes() override;
    void initPetAttr();
    int FindNextMovePetPosition();
    void SetIdleTime(FP time) { ForceIdleTime = time; }

    // Back to the pet pool; false for a role that is no pet object.
    static bool ReturnToPool(Role* role);

    void OnEnterIdleState(int param) override;
    void UpdateIdleState(FP dt) override;
    void OnEnterMoveState(int param) override;
    void UpdateMoveState(FP dt) override;
    void OnEnterAttackState() override;
    void UpdateAttackState(FP dt) override;
    void Recycle() override;
    std::string GetDebugInfo() const override;
};

}  // namespace App::Runtime::Battle
