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
    // Detail states the pet sets (the role's numbering).
    static constexpr int IdleNormal = 2;
    static constexpr int MoveDetail = 7;

    RolePet() { ElemType = cfg::ElementType::PetRole; }

    // The pet's own fields.
    int GotoNextPositionIndex = 0;
    bool haveMoveDest = false;
    FP idleWaitTime{};
    FP ForceIdleTime{};
    FP attackWaitTime{};
    TSVector delta_idle{};

    // The fighter state the pet's rules use.
    int Rank = 0;
    int CurrDetailState = 0;
    int DefaultIdleDetail = IdleNormal;
    FP IdleFallTime{};
    FP MoveSpeed{};
    FP remain{};
    int MoveIdleFrame = 0;
    bool isForceMove = false;
    TSVector forceDest{};
    AttributeDataRoleBase* BasicAttributes = nullptr;

    // Builds a pet from the pool; none when its template is missing. The
    // id texts are accepted and not used.
    static RolePet* Create(Battle::Logic* logic, const BattleRoleData& heroInfo, cfg::SideType side,
                           const RoleConfig& config, Role* master, const HeroAttr& extraAttr,
                           const std::string& buffids, const std::string& traints,
                           const std::string& skillids);
    void InitPetRole(const BattleRoleData& heroInfo, const cfg::Combat::FFHeroCfg* data, cfg::SideType side,
                     const RoleConfig& config, const HeroAttr& extraAttr);
    void InitRankPet() { Rank = HeroInfo.heroRank; }
    void InitAttributes();
    void initPetAttr();
    int FindNextMovePetPosition();
    void SetIdleTime(FP time) { ForceIdleTime = time; }

    // The master's pet list (the roles keep it); nothing when unset.
    static inline std::function<void(Role* master, RolePet* pet)> addPet;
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

    bool CanMove() const;
    FP GetMoveSpeed() const;
    void SetMoveDest(const TSVector& destPos);
    void SetForceMoveDest(const TSVector& destPos);
    bool ArrivedForceDestPos(FP dt) const;
};

}  // namespace App::Runtime::Battle
