/*
 * Runs a pet that trails its master and never fights. Create spawns it and sets it up; after that
 * it alternates between idle, which starts a chase once the master is more than 180 away along x,
 * and move, which walks to a point 100 from the master and returns to idle. Entering attack leads
 * straight to move. ForceIdleTime links the two states: a finished forced move sets it, and idle
 * counts it down before the next chase.
 */
#include "App/Runtime/Battle/Logic/Role/PetRole.h"

#include <cmath>

#include "App/Runtime/Battle/Logic/Core/Logic.h"
#include "App/Runtime/Battle/Logic/Pool/ClassObjectPoolMgr.h"
#include "App/Runtime/Battle/Logic/Records/AttributeData.h"
#include "App/Runtime/Battle/Logic/Role/RoleSkillCalls.h"
#include "App/Runtime/Battle/Logic/Utils/RandomUtil.h"

namespace App::Runtime::Battle {

namespace {

bool InBattle(const Battle::Logic* logic) {
    return logic != nullptr && logic->GetBattleState() == BattleState::InBattle;
}

// Master x minus pet x, as the follow rules compare it (single precision).
float DistanceX(const Role* master, const Role* pet) {
    return (master->CurrPosition.x - pet->CurrPosition.x).AsFloat();
}

}  // namespace

// Null when logic is missing, the hero has no template or the pool gives no object. The master is
// linked after InitPetRole but before PostInitLogicState.
RolePet* RolePet::Create(Battle::Logic* logic, BattleRoleData& heroInfo, cfg::SideType side,
                         const Battle::RoleConfig& config, Role* master, const HeroAttr& extraAttr,
                         const std::string& buffids, const std::string& traints,
                         const std::string& skillids) {
    const cfg::Combat::FFHeroCfg* data =
        logic != nullptr ? logic->GetHeroTemplate(heroInfo.heroTid) : nullptr;
    if (data == nullptr) return nullptr;
    RolePet* pet = SpawnFromPool<RolePet>(logic->Pools());
    if (pet == nullptr) return nullptr;
    pet->Logic = logic;
    pet->InitPetRole(heroInfo, data, side, config, extraAttr, buffids, traints, skillids);
    if (master != nullptr) {
        pet->MasterRole = master;
        master->AddPet(pet);
    }
    pet->PostInitLogicState();
    // Written after the set-up steps, so these values replace whatever those steps left in the
    // flags.
    pet->IsAI = false;
    pet->IsGamePlayer = false;
    pet->IsPlayerControlled = false;
    pet->ManualControlEnabled = false;
    pet->GotoNextPositionIndex = config.PetIndex;
    return pet;
}

void RolePet::InitPetRole(BattleRoleData& heroInfo, const cfg::Combat::FFHeroCfg* data, cfg::SideType side,
                          const Battle::RoleConfig& config, const HeroAttr& extraAttr, const std::string&,
                          const std::string&, const std::string&) {
    // The role's set-up runs the pet's own skill and attribute hooks.
    InitRole(heroInfo, data, side, config, extraAttr);
    ElemType = cfg::ElementType::PetRole;
    InitRankPet();
    // initPetAttr returns at once while BasicAttributes is set, so dropping it here lets a later
    // InitAttributes rebuild the attributes.
    if (BasicAttributes != nullptr) {
        RecycleToPool(BasicAttributes);
        BasicAttributes = nullptr;
    }
}

void RolePet::InitAttributes() {
    if (IsAI) {
        InitPlayerAttributes();
    } else {
        initPetAttr();
    }
}

// Builds Attributes from ExtraAttr alone and keeps a separate clone as BasicAttributes. A kind
// listed twice ends with its last value; with an empty list the spawned store is used as it came.
void RolePet::initPetAttr() {
    if (BasicAttributes != nullptr) return;
    if (Attributes != nullptr) RecycleToPool(Attributes);
    Attributes = SpawnFromPool<AttributeDataRoleBase>(Logic->Pools());
    if (Attributes == nullptr) return;
    if (!ExtraAttr.roleAttrs.empty()) {
        Attributes->Clear();
        for (const HeroAttrData& a : ExtraAttr.roleAttrs) Attributes->SetValue(a.attrId, a.attrvalue);
    }
    BasicAttributes = Attributes->Clone(Logic->Pools());
    if (BasicAttributes != nullptr) BasicAttributes->SetInfo("Clone", PlayerId);
}

// Swaps 1 and 2; any other value, such as the 0 left by Recycle, becomes 1.
int RolePet::FindNextMovePetPosition() {
    GotoNextPositionIndex = GotoNextPositionIndex == 1 ? 2 : 1;
    return GotoNextPositionIndex;
}

bool RolePet::ReturnToPool(Role* role) {
    // The cast gives RecycleToPool the exact class, which it compares with the pool's element
    // type; called with a plain Role it would log an error and return false. A null role also
    // gives false.
    auto* pet = dynamic_cast<RolePet*>(role);
    return pet != nullptr && RecycleToPool(pet);
}

void RolePet::OnEnterIdleState(int) {
    moveSkill = nullptr;
    if (CurrentSkill != nullptr) RoleSkillCalls::End(*this, CurrentSkill);
    CurrDetailState = RoleDetailState::IdleNormal;
    idleWaitTime = FP::Zero;
    if (Logic != nullptr && Logic->BattleRunMode == BattleRunMode::IdleMode && !IsPet() &&
        Side == cfg::SideType::Friend) {
        idleWaitTime = Logic->GetIdleFightTime();
    }
}

void RolePet::UpdateIdleState(FP dt) {
    if (idleWaitTime > FP::Zero && Logic != nullptr && Logic->BattleRunMode == BattleRunMode::IdleMode) {
        idleWaitTime -= dt;
        return;
    }
    idleWaitTime = FP::Zero;
    if (CurrDetailState != RoleDetailState::IdleNormal && MathUtil::IsGTZero(IdleFallTime)) {
        IdleFallTime -= dt;
        if (MathUtil::IsLEZero(IdleFallTime)) {
            if (DefaultIdleState == RoleState::Idle) {
                CurrDetailState = RoleDetailState::IdleNormal;
            } else {
                RestoreToIdleState();
            }
        }
    }
    // The follow rules are defined for a pet with a master only.
    if (MasterRole == nullptr) return;
    const float dx = DistanceX(MasterRole, this);
    // Uses the size of the gap, so it works on both sides of the master; a gap of exactly 180
    // starts no chase.
    if (!(std::fabs(dx) > MaxDest)) return;
    // The wait runs down only while the master is out of range, because a near pet has already
    // returned above.
    if (ForceIdleTime > FP::Zero && !MathUtil::IsZero(ForceIdleTime)) {
        ForceIdleTime -= dt;
        return;
    }
    const FP mx = MasterRole->CurrPosition.x;
    // Aims 100 short of the master on the pet's own side: master at 500 and pet at 300 gives 400,
    // and master at 300 with pet at 500 gives 400 too.
    const FP x = mx > CurrPosition.x ? mx - FP(100) : mx + FP(100);
    SetForceMoveDest({x, MasterRole->CurrPosition.y, CurrPosition.z});
    ChangeState(RoleState::Move, 1, false);
}

// A param of 1 means there is a point to walk to, with remain as the distance left; otherwise the
// pet takes its master's facing and remain is -1.
void RolePet::OnEnterMoveState(int param) {
    haveMoveDest = param == 1;
    ClearFreezeFrame();
    CurrDetailState = RoleDetailState::Move;
    MoveSpeed = GetMoveSpeed();
    if (haveMoveDest) {
        const TSVector d = moveDestPos - CurrPosition;
        remain = d.magnitude();
        // A zero-length vector has no direction, so a pet already at its destination keeps its
        // facing.
        if (!MathUtil::IsEqual(moveDestPos, CurrPosition)) SetFaceDirection(MathUtil::TSNormalized(d), true);
    } else {
        remain = -FP::One;
        if (MasterRole != nullptr) SetFaceDirection(MasterRole->FaceDirection(), true);
        MoveVelocity = FaceDirection() * MoveSpeed;
    }
    if (Logic != nullptr &&
        (Logic->BattleMode == BattleMode::MMBattle || Logic->BattleMode == BattleMode::FFBattle) &&
        !MathUtil::IsZero(MoveVelocity)) {
        SetFaceDirection(MathUtil::TSNormalized(MoveVelocity), true);
    }
    // UpdateMoveState spends two ticks counting this down, so movement starts on the third.
    MoveIdleFrame = 2;
    CheckOnMoveDeleteBuff();
}

void RolePet::UpdateMoveState(FP dt) {
    if (!CanMove()) return;
    if (MoveIdleFrame >= 1) {
        --MoveIdleFrame;
        return;
    }
    if (!InBattle(Logic)) {
        ChangeState(RoleState::Idle, 0, false);
        return;
    }
    if (MathUtil::IsLEZero(MoveSpeed)) {
        ForceIdleTime = FP::Zero;
        ChangeState(RoleState::Idle, 0, false);
        return;
    }
    const FP step = MoveSpeed * dt;
    if (isForceMove) {
        if (!ArrivedForceDestPos(dt)) {
            SetFaceDirection(MathUtil::TSNormalized(forceDest - CurrPosition), true);
            MoveVelocity = FaceDirection() * MoveSpeed;
            NextPosition = CurrPosition + MoveVelocity * dt;
            return;
        }
        // Lands exactly on the target instead of a step past it; the wait set below then delays
        // the next chase.
        NextPosition = forceDest;
        isForceMove = false;
        ForceIdleTime = FP::One;
        ChangeState(RoleState::Idle, 0, false);
        return;
    }
    if (!haveMoveDest) return;
    if (remain > FP::Zero) remain -= step;
    // remain was already reduced for this tick. With 35 left and a step of 10, the values 25 and
    // 15 keep walking, while 5 falls through to the last step below.
    if (remain > step) {
        MoveVelocity = FaceDirection() * MoveSpeed;
        delta_idle = MoveVelocity * dt;
        NextPosition = CurrPosition + delta_idle;
        return;
    }
    if (Logic != nullptr) Logic->idleinstanceLeftTime = 1;
    NextPosition += FaceDirection() * MoveSpeed * dt;
    // Closer than 100 to the master, the pet gets a new point 100 away from it and stays in the
    // move state; otherwise it goes idle with no wait.
    if (MasterRole != nullptr && std::fabs(DistanceX(MasterRole, this)) < MinDest) {
        const FP mx = MasterRole->CurrPosition.x;
        SetMoveDest(
            {mx > CurrPosition.x ? mx - FP(100) : mx + FP(100), MasterRole->CurrPosition.y, CurrPosition.z});
        return;
    }
    ForceIdleTime = FP::Zero;
    ChangeState(RoleState::Idle, 0, false);
}

// Turns an attack into a move at once; UpdateAttackState covers a tick that still arrives in the
// attack state by going back to idle.
void RolePet::OnEnterAttackState() {
    ChangeState(RoleState::Move, 1, false);
}

void RolePet::UpdateAttackState(FP) {
    RestoreToIdleState();
}

void RolePet::Recycle() {
    Role::Recycle();
    // The constructor does not run again when a pooled pet is reused, so its type is set here,
    // after the base class's Recycle.
    ElemType = cfg::ElementType::PetRole;
    idleWaitTime = FP::Zero;
    GotoNextPositionIndex = 0;
    haveMoveDest = false;
    delta_idle = TSVector::zero;
    ForceIdleTime = FP::Zero;
    attackWaitTime = FP::Zero;
}

std::string RolePet::GetDebugInfo() const {
    // Adding a null pointer to a std::string is undefined, so a type without a name prints as
    // empty text.
    const char* n = cfg::NameOf(ElemType);
    return std::string("ElemType:") + (n != nullptr ? n : "") + " chongwu";
}

}  // namespace App::Runtime::Battle
