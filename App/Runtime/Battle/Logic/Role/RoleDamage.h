#pragma once
#include <cstdint>

#include "App/Config/Gen/Records.h"
#include "App/Runtime/Battle/Logic/Role/Role.h"
#include "App/Runtime/Battle/Logic/Utils/MathUtil.h"

namespace App::Runtime::Battle {

// What the view is told about one HP change: at most one number popup and at
// most one hit flash.
struct HPChangeFeedback {
    bool popup = false;
    cfg::PopupType popupType = cfg::PopupType::None;
    std::int64_t number = 0;  // shown in decimal
    bool flash = false;
    bool flashCrit = false;
};

struct HPChangeInput {
    std::int64_t delta = 0;
    bool isCrit = false;
    bool showPopup = false;
    bool checkIdPosion = false;
    bool isElement = false;
    bool hasSkill = false;
    int notPopupTextByZero = 0;  // the skill record's NotPopupTextByZero
    bool hasCaster = false;
    bool casterOnOtherSide = false;
};

// A knock-back or pull as the target's Repel receives it.
struct HitRepel {
    Vell::FP up;
    Vell::FP back;
    TSVector move{};  // normalised direction times the distance
    TSVector direction{};
    Vell::FP distance;  // signed: below 0 pulls
};

struct HitRepelInput {
    TSVector targetPos{};
    TSVector targetFace{};
    bool hasSource = false;
    TSVector sourcePos{};
    TSVector sourceFace{};
    int backDist = 0;
    int backTimeMs = 0;
    int upTimeMs = 0;
    bool crossCenter = false;  // the skill record's RepelCrossCenter
    int targetCollideRadius = 0;
    int sourceCollideRadius = 0;
};

// The decisions of a role's HP update and hit reaction that need nothing but
// their inputs.
class RoleDamage {
public:
    static HPChangeFeedback Feedback(const HPChangeInput& in);
    // Whether the state allows the hit reaction; `preparedSkillDue` is a
    // preparing skill whose preparation time has run out.
    static bool CanDamageState(RoleState state, bool preparedSkillDue);
    // False when nothing moves (no back and no up time).
    static bool ComputeHitRepel(const HitRepelInput& in, HitRepel& out);
};

}  // namespace App::Runtime::Battle
