#pragma once
#include <optional>
#include <string>
#include <vector>

#include "App/Config/Gen/Records.h"
#include "App/Runtime/Battle/Logic/Element/Element.h"
#include "App/Runtime/Battle/Logic/Records/LocalOperData.h"
#include "App/Runtime/Battle/Logic/Role/RolePartReset.h"
#include "App/Runtime/Battle/Logic/Selector/TargetSelectors.h"
#include "App/Runtime/Battle/Logic/Utils/MathUtil.h"

namespace App::Runtime::Battle {

class Role;
class Skill;

// Whom a role fights and how it chooses: its targets, the automatic and
// player-controlled decisions, and the lists its hits fill.
struct RoleCombat {
    Role* LastAttacker = nullptr;
    Element* LastAttackTarget = nullptr;
    std::vector<Element*> filterRolesList;
    Role* lockTargetRole = nullptr;
    bool GoldDroped = false;
    Role* weakAttacker = nullptr;
    std::vector<Role*> hitRoleList;
    std::vector<Role*> roleList;
    // The splash effect's candidates, the living roles of the skill's side.
    std::vector<Role*> attackSkillRoleList;
    // The splash effect's distances, kept beside hitRoleList so a splash
    // allocates nothing once warm.
    std::vector<FP> splashDists;

    // Automatic decisions.
    std::string MoveTargetRoleInfo;
    std::vector<int> ManualCastSkillQueue;
    // Made on first use; the nearest one keeps the air reach it was made with.
    std::optional<NearestSelector> NearSelector;
    std::optional<Battle::RandomSelector> RandomSelector;
    OpType lastAutoOpType = OpType::OP_NONE;
    TSVector lastAutoOpOrient{};

    // Player control.
    std::vector<const cfg::Combat::FFSkillControlCfg*> SkillControlTable;
    ControlState CurrControlState = ControlState::CS_NONE;
    TSVector LastPressOrient{};
    int CurrControlActionId = 0;
    int HoldingTimeMs = 0;
    int TouchStartFrameNo = 0;
    int LastPressFrame = 0;
    TSVector ComboOrient{};
    OpType ComboOpType = OpType::OP_NONE;
    int ComboNum = 0;
    // Hero sids asked for while skill control was forbidden.
    std::vector<int> HeroSidQueue;

    // Read every tick, so kept at the end, where the role's own such fields
    // follow: a crowd's roles outgrow the caches.
    std::vector<Skill*> ReadSkillList;
    // Beyond this distance an AI role does not take a found target (0: no limit).
    int RangeRadius = 0;

    // Back to a new role's values, every list keeping its room.
    void Reset() {
        using C = RoleCombat;
        ResetKeepingRoom(*this, &C::filterRolesList, &C::hitRoleList, &C::roleList, &C::attackSkillRoleList,
                         &C::splashDists, &C::MoveTargetRoleInfo, &C::ManualCastSkillQueue,
                         &C::SkillControlTable, &C::HeroSidQueue, &C::ReadSkillList);
    }
    Role* LockedTarget() const { return lockTargetRole; }
    void LockedTarget(Role* r) { lockTargetRole = r; }
};

}  // namespace App::Runtime::Battle
