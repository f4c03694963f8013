/*
 * Turns a player's input into skill casts. SetOperation, SetComboOperation and
 * RecordCastSkillOperate write operations into the scene for the next logic frame;
 * CheckStateChangeNew and CheckStateChange read the current frame's back. Each operation becomes a
 * control state, the surroundings are gathered into conditions, and the first matching row of
 * SkillControlTable names the skill that PerformControlAction casts. A direct skill request goes
 * through CastFFManualSkill instead. InitSkillControlTable has to run first, since an empty table
 * matches nothing. The control state, the touch's start frame and the last row's ID live on the
 * role and carry over between frames.
 */
#include <algorithm>
#include <span>

#include "App/Runtime/Battle/Logic/Buff/Buff.h"
#include "App/Runtime/Battle/Logic/Core/Logic.h"
#include "App/Runtime/Battle/Logic/Role/Role.h"
#include "App/Runtime/Battle/Logic/Role/RoleSkillCalls.h"
#include "App/Runtime/Battle/Logic/Role/RoleTables.h"
#include "App/Runtime/Battle/Logic/Scene/IBattleScene.h"
#include "App/Runtime/Battle/Logic/Skill/Skill.h"
#include "App/Runtime/Battle/Logic/Utils/BattleLog.h"
#include "App/Runtime/Battle/Logic/Views/BattleViews.h"
#include "Vell/Core/Log.h"

namespace App::Runtime::Battle {

namespace {

const TSVector kLeft{-1, 0, 0};
const TSVector kRight{1, 0, 0};

// Null when the role has no logic, so callers test the result before using it.
IBattleScene* Scene(const Role& r) {
    return r.Logic != nullptr ? r.Logic->BattleInstance : nullptr;
}

int Frame(const Role& r) {
    return r.Logic != nullptr ? r.Logic->LogicFrameCount : 0;
}

const char* NameOf(ControlState s) {
    switch (s) {
        case ControlState::CS_NONE:
            return "CS_NONE";
        case ControlState::CS_PRESS:
            return "CS_PRESS";
        case ControlState::CS_HOLDING:
            return "CS_HOLDING";
        case ControlState::CS_RELEASE:
            return "CS_RELEASE";
        case ControlState::CS_CAST:
            return "CS_CAST";
        case ControlState::CS_PICKUP:
            return "CS_PICKUP";
    }
    return "";
}

// A row's range read in place: a copy would cost every matched press a block.
std::span<const std::int32_t> Range(const cfg::List<std::int32_t>& list) {
    return {list.data(), list.size()};
}

// Enemy presence along a direction: 0 no condition, negative none, 2 a
// height-overlapping enemy ahead, 3 a higher one, other positives any.
bool EnemyCond(int key, OrientEnemyState state, int dist, std::span<const std::int32_t> range) {
    if (key == 0) return true;
    if (key < 0) return state == OrientEnemyState::NO_ENEMY;
    if (state == OrientEnemyState::NO_ENEMY) return false;
    if (key == 2 && state != OrientEnemyState::HAVE_FACE_ENEMY) return false;
    if (key == 3 && state != OrientEnemyState::HAVE_HIGH_ENEMY) return false;
    // Both ends are included: with a range of 0 to 300, a distance of 300 passes and 301 fails. A
    // list of fewer than two values sets no limit.
    if (range.size() >= 2 && (dist < range[0] || dist > range[1])) return false;
    return true;
}

// What the control rows are matched against for a press along `pressOrient`;
// also records how long the touch has been held.
ControlCondData ControlConditions(Role& r, const TSVector& pressOrient, const TSVector& faceOrient,
                                  int frame) {
    ControlCondData cond;
    cond.pressEnemyState = r.OrientHaveEnemy(pressOrient, cond.pressEnemyDist);
    cond.faceEnemyState = cond.pressEnemyState;
    cond.faceEnemyDist = cond.pressEnemyDist;
    // The scan for enemies is repeated only when the role faces another way than the press;
    // otherwise the press result serves for both.
    if (!MathUtil::IsSameOrient(pressOrient, faceOrient)) {
        cond.faceEnemyState = r.OrientHaveEnemy(faceOrient, cond.faceEnemyDist);
    }
    r.OrientHaveBullet(pressOrient, cond.pressBulletDist);
    r.OrientHaveBullet(pressOrient == kRight ? kLeft : kRight, cond.repressBulletDist);
    // Each frame counts as 34 ms, so 7 frames give 238 and 8 give 272. The first is short of the
    // 249 ms that MatchSkillControl wants exceeded for a shooter's long hold, the second is past
    // it.
    r.HoldingTimeMs = (frame - r.TouchStartFrameNo) * 34;
    cond.holdingTimeMs = r.HoldingTimeMs;
    cond.inAirHeight = r.CurrHeight().AsInt();
    cond.pressOrient = pressOrient;
    return cond;
}

// A press leads the camera by the hero's strongest buff shake offset, toward the press.
void LeadCamera(const Role& r, const TSVector& pressOrient) {
    if (r.CameraFollowOffset == 0 || r.Logic == nullptr || r.Logic->Views().camera == nullptr) return;
    r.Logic->Views().camera->SetFollowOffset(pressOrient == kLeft ? -r.CameraFollowOffset
                                                                  : r.CameraFollowOffset);
}

}  // namespace

// Records for the frame after the current one, which is when the state checks will look it up.
// Reversal applies to manual input alone, so automatic operations keep their direction; under it
// left becomes right and any other direction becomes left. Nothing is recorded while the logic is
// not running.
void Role::SetOperation(const TSVector& dir, OpType opt, bool isManual) {
    if (Logic == nullptr || !Logic->Running) return;
    IBattleScene* scene = Scene(*this);
    if (scene == nullptr) return;
    TSVector d = dir;
    if (ReverseOperation && isManual) d = d == kLeft ? kRight : kLeft;
    scene->RecordSelfOperData(Logic->LogicFrameCount + 1, opt, d, 0, 0, isManual);
}

// A param of 0 does not lead to a cast, because GetPlayerControlState takes a skill operation as a
// cast only when its parameter is non-zero.
void Role::RecordCastSkillOperate(int param, int param2) {
    if (Logic == nullptr) return;
    if (IBattleScene* scene = Scene(*this); scene != nullptr) {
        scene->RecordSelfOperData(Logic->LogicFrameCount + 1, OpType::OP_CAST_SKILL, TSVector{}, param,
                                  param2, true);
    }
}

// A touch end is sent with the direction given to the previous call, so that value is saved before
// ComboOrient is overwritten. Other operations turn toward an enemy at the role's height; left is
// tried first and wins when both sides have one. With no such enemy the given direction is sent.
void Role::SetComboOperation(const TSVector& dir, OpType opType, int comboNum) {
    const TSVector previous = ComboOrient;
    ComboOpType = opType;
    ComboNum = comboNum;
    ComboOrient = dir;
    TSVector send = dir;
    int dist = 0;
    if (opType == OpType::OP_TOUCH_END) {
        send = previous;
    } else if (OrientHaveEnemy(kLeft, dist) == OrientEnemyState::HAVE_FACE_ENEMY) {
        send = kLeft;
    } else if (OrientHaveEnemy(kRight, dist) == OrientEnemyState::HAVE_FACE_ENEMY) {
        send = kRight;
    }
    SetOperation(send, opType, true);
}

// Works from the state left by the previous operation and has side effects: it may cast, restart
// the touch clock and stop automatic attacks. A skill request is cast right here and returns
// before the manual bookkeeping, so it does not change LastPressFrame.
ControlState Role::GetPlayerControlState(const LocalOperData& operData) {
    if (operData.operType == OpType::OP_CAST_SKILL && operData.operParam != 0) {
        CastFFManualSkill(operData.operParam, operData.operParam2);
        return ControlState::CS_CAST;
    }
    // The clock restarts until the state is a hold. With touches at frames 10, 11 and 12 the
    // states are press, hold, hold, and the start frame is 10, then 11, and stays 11.
    if (operData.operType == OpType::OP_TOUCH_BEGIN && CurrControlState != ControlState::CS_HOLDING) {
        TouchStartFrameNo = Frame(*this);
    }
    if (operData.isManual) {
        LastPressFrame = Frame(*this);
        InterruptAutoAttack();
    }
    if (operData.operType == OpType::OP_TOUCH_BEGIN) {
        return CurrControlState != ControlState::CS_NONE && CurrControlState != ControlState::CS_RELEASE
                   ? ControlState::CS_HOLDING
                   : ControlState::CS_PRESS;
    }
    if (operData.operType == OpType::OP_TOUCH_END) return ControlState::CS_RELEASE;
    return ControlState::CS_NONE;
}

// An automatic press still held gets a matching touch end, in the direction it was made with. It
// must be sent before the fields are cleared. Being marked as not manual, it is neither reversed
// nor able to call this method again when it is read back.
void Role::InterruptAutoAttack() {
    if (lastAutoOpType == OpType::OP_TOUCH_BEGIN) SetOperation(lastAutoOpOrient, OpType::OP_TOUCH_END, false);
    if (lastAutoOpType != OpType::OP_NONE) {
        lastAutoOpType = OpType::OP_NONE;
        lastAutoOpOrient = {};
    }
}

// Handles the frame's operations in order. A dead role is let through only in network mode. The
// result tells whether a control action was performed.
bool Role::CheckStateChangeNew() {
    if (!IsGamePlayer || !IsPlayerControlled) return false;
    if (IsDead() && (Logic == nullptr || !Logic->IsNetworkMode())) return false;
    IBattleScene* scene = Scene(*this);
    if (scene == nullptr) return false;
    const int frame = Frame(*this);
    const std::vector<LocalOperData*>& ops = scene->GetUserOperDataNew(PlayerId, frame);
    if (ops.empty()) return false;
    bool performed = false;
    for (std::size_t i = 0; i < ops.size(); ++i) {
        const LocalOperData* op = ops[i];
        if (op == nullptr) continue;
        CurrControlState = GetPlayerControlState(*op);
        if (Global::BattleLog) {
            Vell::Log::Info("Role: " + std::to_string(ID) +
                            ", Current Control State: " + NameOf(CurrControlState));
        }
        if (CurrControlState == ControlState::CS_NONE || CurrControlState == ControlState::CS_PICKUP)
            return false;
        const TSVector pressOrient = scene->GetOperOrient(PlayerId, frame);
        const TSVector faceOrient = FaceDirection();
        bool turned = false;
        // A hold leaves LastPressOrient alone, so a turn is measured between separate operations.
        // Only right after left counts: left, right, left, right makes two turns.
        if (CurrControlState != ControlState::CS_HOLDING) {
            turned = pressOrient == kRight && LastPressOrient == kLeft;
            LastPressOrient = pressOrient;
        }
        ControlCondData cond = ControlConditions(*this, pressOrient, faceOrient, frame);
        const cfg::Combat::FFSkillControlCfg* row = MatchSkillControl(CurrControlState, cond);
        // Keeps a held touch from repeating the same row every frame, except for rows with a
        // storage time, which may fire again.
        if (row != nullptr && (row->ID != CurrControlActionId || row->StorageTime > 0)) {
            CurrControlActionId = row->ID;
            // At most one action is performed per call; later operations still update the row ID
            // and control state.
            if (!performed) performed = PerformControlAction(row, pressOrient);
        }
        // Forgetting the row on release lets the next press fire the same one again.
        if (CurrControlState == ControlState::CS_RELEASE) CurrControlActionId = 0;
        if (turned) CheckBuffSeriesControl();
        if (CurrControlState == ControlState::CS_PRESS) LeadCamera(*this, pressOrient);
    }
    return performed;
}

// Follows the same steps as CheckStateChangeNew for a single operation of the frame, so a change
// to the matching or turning rules belongs in both.
bool Role::CheckStateChange() {
    if (!IsGamePlayer || !IsPlayerControlled) return false;
    if (IsDead() && (Logic == nullptr || !Logic->IsNetworkMode())) return false;
    IBattleScene* scene = Scene(*this);
    if (scene == nullptr) return false;
    const int frame = Frame(*this);
    LocalOperData* op = scene->GetUserOperData(PlayerId, frame);
    if (op == nullptr) return false;
    CurrControlState = GetPlayerControlState(*op);
    if (CurrControlState == ControlState::CS_NONE || CurrControlState == ControlState::CS_PICKUP)
        return false;
    const TSVector pressOrient = scene->GetOperOrient(PlayerId, frame);
    bool turned = false;
    if (CurrControlState != ControlState::CS_HOLDING) {
        turned = pressOrient == kRight && LastPressOrient == kLeft;
        LastPressOrient = pressOrient;
    }
    ControlCondData cond = ControlConditions(*this, pressOrient, FaceDirection(), frame);
    bool performed = false;
    const cfg::Combat::FFSkillControlCfg* row = MatchSkillControl(CurrControlState, cond);
    if (row != nullptr && (row->ID != CurrControlActionId || row->StorageTime > 0)) {
        CurrControlActionId = row->ID;
        performed = PerformControlAction(row, pressOrient);
    }
    if (CurrControlState == ControlState::CS_RELEASE) CurrControlActionId = 0;
    if (turned) CheckBuffSeriesControl();
    if (CurrControlState == ControlState::CS_PRESS) LeadCamera(*this, pressOrient);
    return performed;
}

// An enemy ahead at an overlapping height outranks the other kinds in whatever order the roles
// come. For a press to the right from x 100, an enemy at 400 has a positive dot product and
// distance 300, while one at 50 lies behind and is ignored. minDist is the nearest distance for
// the state returned, or 0 with no enemy; higher enemies and those level with the role share one
// distance.
OrientEnemyState Role::OrientHaveEnemy(const TSVector& orient, int& minDist) {
    OrientEnemyState state = OrientEnemyState::NO_ENEMY;
    FP faceDist = FP::MaxValue;
    FP otherDist = FP::MaxValue;
    if (Logic != nullptr) {
        std::vector<Element*>& roles =
            Logic->FilterRoles(this, AntiSide(), static_cast<int>(cfg::RoleType::All), true);
        for (const Element* e : roles) {
            const TSVector d = e->CurrPosition - CurrPosition;
            const FP p = TSVector::Dot(d, orient);
            const FP dist = d.magnitude();
            if (p > FP::Zero) {
                if (HeightRangeCollide(e)) {
                    state = OrientEnemyState::HAVE_FACE_ENEMY;
                    if (dist < faceDist) faceDist = dist;
                } else {
                    if (state != OrientEnemyState::HAVE_FACE_ENEMY) state = OrientEnemyState::HAVE_HIGH_ENEMY;
                    if (dist < otherDist) otherDist = dist;
                }
            } else if (p == FP::Zero && HeightRangeCollide(e)) {
                if (state != OrientEnemyState::HAVE_FACE_ENEMY) state = OrientEnemyState::HAVE_ABOVE_ENEMY;
                if (dist < otherDist) otherDist = dist;
            }
        }
    }
    if (state == OrientEnemyState::NO_ENEMY) {
        minDist = 0;
    } else if (state == OrientEnemyState::HAVE_FACE_ENEMY) {
        minDist = faceDist.AsInt();
    } else {
        minDist = otherDist.AsInt();
    }
    return state;
}

// Reports the nearest opposing bullet on that side, with minDist 0 when there is none. The list
// belongs to Logic and is refilled on each call, so its contents do not outlast the next one.
bool Role::OrientHaveBullet(const TSVector& orient, int& minDist) {
    minDist = 0;
    if (Logic == nullptr) return false;
    std::vector<Missile*>& bullets = Logic->orientBullets;
    bullets.clear();
    Logic->FilterBullets(AntiSide(), bullets);
    bool any = false;
    FP best = FP::MaxValue;
    for (const Missile* m : bullets) {
        const TSVector d = m->CurrPosition - CurrPosition;
        if (!MathUtil::IsSameOrient(d, orient)) continue;
        const FP dist = MathUtil::TSMagnitude(d, MathUtil::MagnThreshold);
        // A bullet at distance zero is left out, because 0 already means no bullet to the callers.
        if (dist == FP::Zero) continue;
        any = true;
        if (dist < best) best = dist;
    }
    if (any) minDist = best.AsInt();
    return any;
}

// Writes the control type and state into condData before trying the rows, since MatchControlCond
// reads both. Type 1 is a press, 2 a shooter's hold beyond 249 ms, and 0 the rest, including
// releases and short holds. The table is sorted by ID, so the lowest matching ID wins.
const cfg::Combat::FFSkillControlCfg* Role::MatchSkillControl(ControlState ctrlState,
                                                              ControlCondData& condData) const {
    if (SkillControlTable.empty()) return nullptr;
    const bool shooter = BaseData != nullptr && BaseData->IsShooter;
    if (ctrlState == ControlState::CS_PRESS) {
        condData.ctrlType = 1;
    } else if (shooter && ctrlState == ControlState::CS_HOLDING && condData.holdingTimeMs > 249) {
        condData.ctrlType = 2;
    } else {
        condData.ctrlType = 0;
    }
    condData.ctrlCmd = ctrlState;
    for (const cfg::Combat::FFSkillControlCfg* row : SkillControlTable) {
        if (MatchControlCond(*row, condData)) return row;
    }
    return nullptr;
}

bool Role::MatchControlCond(const cfg::Combat::FFSkillControlCfg& row, const ControlCondData& c) const {
    const bool same = MathUtil::IsSameOrient(FaceDirection(), c.pressOrient);
    // Under the go-straight effect a press against the facing matches whatever row is asked, so
    // the first row of the table is taken.
    if (!same && buffEffectData.GoStraighted()) return true;
    if (row.ControlType != c.ctrlType || c.holdingTimeMs < row.StorageTime) return false;
    if (!EnemyCond(row.DirectionKeyMonster, c.pressEnemyState, c.pressEnemyDist, Range(row.MonsterRange)))
        return false;
    if (!EnemyCond(row.RoleOrientationMonster, c.faceEnemyState, c.faceEnemyDist, Range(row.MonsterRange)))
        return false;
    // A limit of 300 accepts distances 1 to 300. Distance 0 fails because it stands for no bullet,
    // and a limit of 0 or less sets no condition.
    if (row.DirectionKeyBullet > 0 && (c.pressBulletDist < 1 || c.pressBulletDist > row.DirectionKeyBullet))
        return false;
    if (row.ReDirectionKeyBullet > 0 &&
        (c.repressBulletDist < 1 || c.repressBulletDist > row.ReDirectionKeyBullet)) {
        return false;
    }
    // The height must be strictly above the row's: with 50, a role at 50 fails and one at 51
    // passes.
    if (row.InAirHeight >= 1 && !(c.inAirHeight > row.InAirHeight)) return false;
    // With a FlyCount of 2, air counts 0 and 1 pass and 2 is refused. A FlyCount of 0 sets no
    // limit.
    if (row.CanInAir && BaseData != nullptr && BaseData->FlyCount > 0 && InAirCount >= BaseData->FlyCount)
        return false;
    if (row.ClickFront == -1 && same) return false;
    if (row.ClickFront == 1 && !same) return false;
    // Tests the strict counters, which ApplyControlEffect does not raise for nested effects, so
    // the effect has to be named by a buff itself.
    if (row.InControlEffect > 0 && strictBuffEffect.Get(row.InControlEffect) < 1) return false;
    if (row.PutUp && c.ctrlCmd != ControlState::CS_RELEASE) return false;
    return true;
}

// True means a cast was requested, not that it took hold, as the outcome of CastSkill is not
// looked at. The press direction is set on the skill before the cast so that it is there when the
// cast begins.
bool Role::PerformControlAction(const cfg::Combat::FFSkillControlCfg* controlData,
                                const TSVector& pressOrient) {
    if (controlData == nullptr || !ManualControlEnabled || ForbideSkillControl || !CanMove() || IsDead()) {
        return false;
    }
    if (CurrentSkill != nullptr && CurrentSkill->Casting) RoleSkillCalls::Break(*this, CurrentSkill);
    Skill* skill = GetManualSkill(controlData->ActionType);
    if (skill == nullptr) return false;
    if (Global::BattleLog) {
        Vell::Log::Info("Role: " + std::to_string(ID) +
                        " Start Cast Control Skill: " + std::to_string(skill->ID));
    }
    skill->PressOrient = pressOrient;
    CastSkill(skill);
    return true;
}

// Zero, -1 and -2 name fixed slots; other values look for a manual skill with that trigger
// parameter. A skill whose ID is a key in SkillReplaceTable is passed over, so the search goes on
// to another with the same parameter.
Skill* Role::GetManualSkill(int skillParam) const {
    if (skillParam == -2) return rightSkill;
    if (skillParam == -1) return leftSkill;
    if (skillParam == 0) return ManualSkill;
    for (Skill* s : SkillDict) {
        if (s->Cfg == nullptr || s->Cfg->TriggerType != cfg::TriggerType::Manual ||
            s->Cfg->TriggerParam != skillParam) {
            continue;
        }
        const bool replaced = std::any_of(SkillReplaceTable.begin(), SkillReplaceTable.end(),
                                          [s](const auto& p) { return p.first == s->ID; });
        if (!replaced) return s;
    }
    return nullptr;
}

// A dead role gets past the first test only with -6. For a living role -100 skips the two control
// switches, though the inhibited test still applies to it.
void Role::CastFFManualSkill(int param, int param2) {
    if (IsDead() && param != -6) return;
    if (IsDead() || param != -100) {
        if (!ManualControlEnabled) return;
        if (ForbideSkillControl) {
            // While skill control is forbidden, an auto-attacking role keeps the request for later
            // instead of losing it; -5 also needs its hero sid, so that is queued beside it.
            if (AutoAttack) {
                RecordManualCastSkill(param);
                if (param == -5) HeroSidQueue.push_back(param2);
            }
            return;
        }
    }
    Skill* skill = GetManualSkill(param);
    if (skill == nullptr || buffEffectData.Inhibited()) return;
    const auto cooldownOver = [skill] { return !(skill->cooldown.CDTime > FP::Zero); };
    const std::int64_t cost = skill->Cfg != nullptr ? skill->Cfg->CostMP : 0;
    // Both slots need the mana, and a running cooldown blocks them unless the skill stacks
    // charges: with 2 layers and 1 charge it casts, with 2 layers and none it does not. Parameter
    // -3 has no such exception, and the remaining parameters get no mana or cooldown test here.
    if (param == -1 || param == -2) {
        if (MP < cost) return;
        const bool charged = skill->cooldown.OverlayLayer() >= 2 && skill->cooldown.ChargeCount >= 1;
        if (!cooldownOver() && !charged) return;
    } else if (param == -3) {
        if (!cooldownOver() || MP < cost) return;
    }
    CastSkill(skill);
}

// A non-zero key overrides the base data's. The rows stay owned by RoleTables and only pointers
// are kept. Sorting by ID fixes the order in which MatchSkillControl tries them.
void Role::InitSkillControlTable(int givenCtrlKey) {
    SkillControlTable.clear();
    const int key = givenCtrlKey != 0 ? givenCtrlKey : (BaseData != nullptr ? BaseData->ControlKey : 0);
    for (const cfg::Combat::FFSkillControlCfg* row : RoleTables::SkillControls())
        if (row->ControlKey == key) SkillControlTable.push_back(row);
    std::stable_sort(SkillControlTable.begin(), SkillControlTable.end(),
                     [](const auto* a, const auto* b) { return a->ID < b->ID; });
}

}  // namespace App::Runtime::Battle

namespace App::Runtime::Battle {

// Counts down buffs that end after a number of turns: a count of 3 goes to 2, then 1, and the
// third turn removes the buff. Zero means the buff is not counted, and a negative count removes it
// on the first turn.
void Role::CheckBuffSeriesControl() {
    bool removed = false;
    for (std::size_t i = BuffList.size(); i-- > 0;) {
        // RemoveBuff may take out more than one buff, so the index is checked again against the
        // current size.
        if (i >= BuffList.size()) continue;
        Buff* b = BuffList[i];
        if (b == nullptr || b->ControlTimesDelete == 0) continue;
        const int was = b->ControlTimesDelete--;
        if (was == 1 || was < 0) {
            RemoveBuff(b, false, true);
            removed = true;
        }
    }
    // Attributes are worked out once after the loop, not once per removed buff.
    if (removed) InitAttributes();
}

}  // namespace App::Runtime::Battle
