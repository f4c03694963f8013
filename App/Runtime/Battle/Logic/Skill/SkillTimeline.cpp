/*
 * Plays a skill's cast as a timeline: the action record's events are sorted by
 * ActionEventComparer, then run as the elapsed time passes each one's own time, and the cast ends
 * once the total time is reached. InitSkillAction must fill the list before OnLogicUpdate can
 * drive it through ActionEventHandler, which picks a handler by the event's kind. The handlers
 * work mainly by writing movement and facing into the shared Caster, using TargetElem where there
 * is one. The same update also runs the cooldown, the delayed hits and the delayed missiles, even
 * with no cast running.
 */
#include <algorithm>
#include <string>
#include <string_view>

#include "App/Config/ConfigManager.h"
#include "App/Config/Gen/TableClasses.h"
#include "App/Runtime/Battle/Logic/Core/Logic.h"
#include "App/Runtime/Battle/Logic/Pool/Sorts.h"
#include "App/Runtime/Battle/Logic/Records/AttributeData.h"
#include "App/Runtime/Battle/Logic/Role/Role.h"
#include "App/Runtime/Battle/Logic/Role/RoleTables.h"
#include "App/Runtime/Battle/Logic/Scene/IBattleScene.h"
#include "App/Runtime/Battle/Logic/Skill/Skill.h"
#include "App/Runtime/Battle/Logic/Utils/BattleLog.h"
#include "App/Runtime/Battle/Logic/Utils/BattleNumber.h"
#include "App/Runtime/Battle/Logic/Utils/Const.h"
#include "App/Runtime/Battle/Logic/Views/BattleViews.h"
#include "Vell/Core/Log.h"
#include "Vell/Math/FixedMath.h"

namespace App::Runtime::Battle {

using Vell::FP;

namespace {

// The event kinds in their coverage order.
constexpr std::int32_t kKinds[] = {
    cfg::attackpoint::kTypeId,     cfg::dash::kTypeId,
    cfg::teleport::kTypeId,        cfg::skill::kTypeId,
    cfg::position::kTypeId,        cfg::playvoice::kTypeId,
    cfg::playsound::kTypeId,       cfg::hide::kTypeId,
    cfg::shakecamera::kTypeId,     cfg::overblack::kTypeId,
    cfg::rotateface::kTypeId,      cfg::standchannel::kTypeId,
    cfg::allowsspell::kTypeId,     cfg::jump::kTypeId,
    cfg::reversejump::kTypeId,     cfg::fly::kTypeId,
    cfg::changeflyheight::kTypeId, cfg::command::kTypeId,
    cfg::clone::kTypeId,
};

// The cast is unchecked, so T has to be the type whose id ActionKindIndex has just matched; any
// other T would read the record as a wrong type.
template <class T>
const T& As(const cfg::ActionType& t) {
    return static_cast<const T&>(t);
}

// A view, so that a tag past the short-string size costs nothing with the log off.
void MoveLog(const Role* caster, std::string_view tag, const TSVector& pos) {
    if (Global::BattleLog && caster != nullptr) {
        Vell::Log::Info("Role: " + std::to_string(caster->ID) + std::string(tag) + pos.ToString());
    }
}

FP AtkStep() {
    const auto* tables = ::Oru::App::Config::ConfigManager::Tables();
    return tables != nullptr && tables->FFVertical() != nullptr ? FP(tables->FFVertical()->FFAtkStep())
                                                                : FP::Zero;
}

// A return teleport goes back to the latest start only, and every earlier
// one would be dropped with it: one kept position, not a list that grows
// with each teleport out.
void KeepTeleportStart(std::vector<TSVector>& starts, const TSVector& at) {
    if (starts.empty())
        starts.push_back(at);
    else
        starts.back() = at;
}

}  // namespace

// The result is both the case number in ActionEventHandler and the coverage index, so kKinds and
// the switch have to change together: dash is 1, command is 17. A null type or an unlisted id
// gives -1, which runs no handler.
int Skill::ActionKindIndex(const cfg::ActionType* type) {
    if (type == nullptr) return -1;
    const std::int32_t id = type->GetTypeId();
    for (int i = 0; i < static_cast<int>(std::size(kKinds)); ++i) {
        if (kKinds[i] == id) return i;
    }
    return -1;
}

// Looks the action up by its name joined to the caster's weapAnimSuffix, so one skill can play
// different records. The key is built in a member buffer, whose storage later calls reuse.
const cfg::Combat::FFSkillActionCfg* Skill::GetActionRecord() const {
    if (Caster == nullptr || Cfg == nullptr) return nullptr;
    const std::string& name = ActionName();
    if (name.empty()) return nullptr;
    actionKey_.assign(name);
    actionKey_.append(Caster->weapAnimSuffix);
    return RoleTables::Action(Caster->ID, actionKey_);
}

void Skill::InitSkillAction() {
    SkillAction.reset();
    skillActionevents.clear();
    actionEvent = nullptr;
    const cfg::Combat::FFSkillActionCfg* action = GetActionRecord();
    // A skill without a caster or an action name is instant; a named action
    // without its record leaves the skill without a timeline, and its cast ends.
    isInstant_ = Caster == nullptr || ActionName().empty();
    if (action == nullptr) return;
    // Only pointers into the record are kept and sorted, so the shared record keeps its own order
    // and has to outlive the timeline.
    for (const cfg::ActionEvent& e : action->Events) skillActionevents.push_back(&e);
    // Stability matters: events that compare equal run in the order the record lists them.
    StableInsertionSort(skillActionevents.begin(), skillActionevents.end(),
                        [](const cfg::ActionEvent* a, const cfg::ActionEvent* b) {
                            return ActionEventComparer{}(*a, *b) < 0;
                        });
    SkillAction.ActionName = action->ActionName;
    SkillAction.Events = &skillActionevents;
    SkillAction.TotalTime = BattleNumber::MsToSeconds(action->ActionDuration.TotalTime);
}

void Skill::OnLogicUpdate(FP dtAction, FP skillCd, FP actionTime) {
    if (Cfg == nullptr) {
        Vell::Log::Warning(" OnLogicUpdate:this.SkillData == null ");
        return;
    }
    if (Logic != nullptr && Logic->BattleEnd) return;
    const int frame = Logic != nullptr ? Logic->LogicFrameCount : 0;
    // A second call in the same frame would advance the timeline, the cooldown and the delay
    // counters twice, so it is dropped. Without a Logic there is no frame number, and each call
    // counts.
    if (Logic != nullptr && frame == LastUpdateLogicFrame) {
        Vell::Log::Warning("Duplex Logic Update Detected, Skill ID: " + std::to_string(ID));
        return;
    }
    LastUpdateLogicFrame = frame;
    if (Casting && Caster != nullptr && Caster->CurrentSkill == this)
        ActionEventHandler(dtAction, actionTime);
    // NotCurtailCD feeds the cooldown the action step in place of skillCd, so whatever changes
    // skillCd has no effect on it.
    cooldown.UpdateCDTime(Cfg->NotCurtailCD ? dtAction : skillCd);
    UpdateDelayHitEffect(dtAction);
    UpdateDelayCastMissile();
}

// The first parameter is ignored: OnLogicUpdate passes actionTime second, and that is what the
// timeline advances by. One call can run several events: a step from 50 to 250 ms runs those at
// 100 and 200 ms, in order.
void Skill::ActionEventHandler(FP, FP dtAction) {
    if (SkillAction.Events == nullptr || skillActionevents.empty()) {
        Vell::Log::Error("No Skill Action or Action Events Configured: " + std::to_string(ID));
        End();
        return;
    }
    CurrActionElapsed += dtAction;
    const int n = static_cast<int>(skillActionevents.size());
    actionEvent = CurrActionIndex < n ? skillActionevents[CurrActionIndex] : nullptr;
    // Casting is read again on each pass because a handler may end the cast, and the events behind
    // it must then not run.
    while (actionEvent != nullptr && Casting &&
           MathUtil::IsGreater(CurrActionElapsed, BattleNumber::MsToSeconds(actionEvent->Time))) {
        const cfg::ActionType* type = actionEvent->ActionType.get();
        const int kind = ActionKindIndex(type);
        if (kind >= 0 && Logic != nullptr) Logic->Coverage.Hit(RuleKind::SkillAction, kind);
        switch (kind) {
            case 0:
                OnAttackPoint(nullptr);
                break;
            case 1:
                DoDash(As<cfg::dash>(*type));
                break;
            case 2:
                DoTeleport(As<cfg::teleport>(*type));
                break;
            case 3:
                DoSkillAction(As<cfg::skill>(*type).SkillId);
                break;
            case 4:
                DoPositionAction(As<cfg::position>(*type).SaveCurrPosition);
                break;
            case 5:
                PlayVoice(As<cfg::playvoice>(*type).Sound);
                break;
            case 6:
                PlaySound(As<cfg::playsound>(*type).Sound);
                break;
            case 7:
                HideCaster(As<cfg::hide>(*type).HideRemainTime);
                break;
            case 8:
                if (Logic != nullptr && Logic->BattleInstance != nullptr) {
                    const auto& s = As<cfg::shakecamera>(*type);
                    Logic->BattleInstance->ShakeCamera(s.ShakeTime, s.ShakeRangeX, s.ShakeRangeY);
                }
                break;
            case 9:
                OnOverBlack();
                break;
            case 10:
                RotateFace(As<cfg::rotateface>(*type).Angle, As<cfg::rotateface>(*type).Face);
                break;
            case 11:
                ShowChannelBar(As<cfg::standchannel>(*type).ChannelTime);
                break;
            case 12:
                if (Caster != nullptr) Caster->ForbideSkillControl = false;
                break;
            case 13:
                DoJump(As<cfg::jump>(*type));
                break;
            case 14:
                DoReverseJump(As<cfg::reversejump>(*type));
                break;
            case 15:
                DoFlyAction(As<cfg::fly>(*type));
                break;
            case 16:
                ChangeFlyHeight(As<cfg::changeflyheight>(*type));
                break;
            case 17:
                Command(As<cfg::command>(*type));
                break;
            default:
                break;  // clone and unknown kinds do nothing
        }
        ++CurrActionIndex;
        actionEvent = CurrActionIndex < n ? skillActionevents[CurrActionIndex] : nullptr;
    }
    if (Casting && MathUtil::IsGreaterEqual(CurrActionElapsed, SkillAction.TotalTime)) End();
}

// The order of steps matters: the velocities are taken along the facing set first, and several of
// them are divided by the DashTime computed before the switch.
void Skill::DoDash(const cfg::dash& dash) {
    HaveDashed = true;
    // Mode 5 may come without a distance, as it measures one from the target.
    if (dash.Distance == 0 && dash.DashMode != 5 && (dash.MsTime == 0 || dash.Speed == 0)) {
        Vell::Log::Error("DoDash Parameter Invalid, At least need distance or (Time and speed)");
        return;
    }
    Role* caster = Caster;
    if (caster == nullptr) return;
    if (!dash.KeepFace) {
        // PressOrient wins over the target; with neither, the facing stays as it was.
        if (MathUtil::IsZero(PressOrient)) {
            if (TargetElem != nullptr) {
                const bool right = TargetElem->CurrPosition.x - caster->CurrPosition.x > FP::Zero;
                caster->SetFaceDirection(right ? TSVector{1, 0, 0} : TSVector{-1, 0, 0}, true);
            }
        } else {
            caster->SetFaceDirection(PressOrient, true);
        }
    }
    // The record is shared by every cast: the distance is worked on a copy.
    int distance = dash.Distance;
    const FP t = BattleNumber::MsToSeconds(dash.MsTime);
    // With no distance given, it follows from time and speed: 500 ms at a speed of 1200 gives 600.
    if (distance == 0) distance = (t * FP(dash.Speed)).AsInt();
    TSVector offset{};
    if (TargetElem != nullptr) {
        offset = MathUtil::IsEqual(TargetElem->CurrPosition, caster->CurrPosition)
                     ? caster->FaceDirection() * FP(distance)
                     : TargetElem->CurrPosition - caster->CurrPosition;
    }
    if (dash.DashMode == 0 && dash.Speed != 0 && dash.MsTime != 0)
        offset = caster->FaceDirection() * FP(dash.Speed) * t;
    offset.z = FP::Zero;
    // Without a time, the duration is the offset's length plus the distance, over the speed: an
    // offset of 600 and a distance of 300 at speed 1800 take 0.5 s.
    FP duration = dash.MsTime > 0 ? t : (offset.magnitude() + FP(distance)) / FP(dash.Speed);
    const FP step = Const::FixedDeltaTime * caster->SpeedRatio;
    FP dashTime = FP::Zero;
    // Cuts the duration to whole steps, rounding down: at ratio 1 and an assumed frame of 0.125 s,
    // 0.3 s becomes a DashTime of 0.25 s.
    while (MathUtil::IsGEZero(duration - Const::FixedDeltaTime)) {
        dashTime += step;
        duration -= step;
        // A step of zero or less would never shrink the duration, so the loop leaves after one
        // pass.
        if (step <= FP::Zero) break;
    }
    caster->DashTime = dashTime;
    FP s = FP(dash.Speed);
    switch (dash.DashMode) {
        case 0:
            caster->MoveVelocity = caster->FaceDirection() * s;
            caster->DashOutIn = false;
            break;
        case 1: {
            // A zero speed is derived from the way to TargetPos less the target's radius: 500
            // away, radius 100 and a DashTime of 0.5 s give 800. Inside the radius the speed is 0.
            if (s == FP::Zero) {
                FP d = (TargetPos - caster->CurrPosition).magnitude().Floor();
                if (TargetElem != nullptr) {
                    const FP r = FP(TargetElem->Radius);
                    d = r < d ? d - r : FP::Zero;
                }
                s = (d / caster->DashTime).Floor();
            }
            caster->MoveVelocity = caster->FaceDirection().normalized() * s;
            caster->DashOutIn = false;
            break;
        }
        case 2:
            caster->MoveVelocity = caster->FaceDirection().x >= FP::Zero ? TSVector{FP::Zero, s, FP::Zero}
                                                                         : TSVector{FP::Zero, -s, FP::Zero};
            caster->DashOutIn = true;
            caster->DashOutInCounter = 0;
            break;
        case 3: {
            if (TargetElem != nullptr) {
                const FP m = offset.magnitude();
                const FP reach = dash.AttackDist >= 1 ? FP(dash.AttackDist) : FP(caster->GetCollideRadius());
                const bool shooter = caster->BaseData != nullptr && caster->BaseData->IsShooter;
                const FP c = shooter ? FP::Zero : AtkStep();
                const FP bodies = FP(TargetElem->GetCollideRadius() + caster->GetCollideRadius());
                // The gap to leave between the two centres: never less than both radii, otherwise
                // the attack reach plus the target's radius. The cap of m - c makes a caster that
                // is not a shooter still close in by AtkStep when already in reach, as far as the
                // bodies allow, while a shooter there has nothing left to cover.
                const FP keep = FP::Max(bodies, FP::Min(reach + FP(TargetElem->GetCollideRadius()), m - c));
                const FP left = FP::Max(m - keep, FP::Zero);
                // Trims the dash to the gap. With m 500, reach 100 and both radii 50, a shooter
                // gets keep 150 and left 350: a distance of 400 becomes 350, and one of 300
                // becomes 300 - (300 + 100 - 350) = 250.
                if (left < FP(distance)) {
                    distance = left.AsInt();
                } else if (left < FP(distance) + reach) {
                    distance -= (FP(distance) + reach - left).AsInt();
                }
            }
            const FP v = FP(distance) / caster->DashTime;
            caster->MoveVelocity = caster->FaceDirection() * v;
            caster->DashOutIn = false;
            s = v.Floor();
            break;
        }
        case 4:
            break;
        case 5: {
            if (TargetElem != nullptr) {
                distance = FP::Abs((TargetElem->CurrPosition.x - caster->CurrPosition.x).Floor()).AsInt();
            }
            FP delay = FP::Zero;
            if (dash.DelayDashTime > 0) {
                delay = BattleNumber::MsToSeconds(dash.DelayDashTime);
                caster->DelayDashTime = delay;
            }
            // The way is covered in what the delay leaves of the dash: 600 with a DashTime of 0.75
            // s and a delay of 0.25 s gives 1200.
            const FP v = FP(distance) / (caster->DashTime - delay);
            caster->MoveVelocity = caster->FaceDirection() * v;
            caster->DashOutIn = false;
            break;
        }
        default:
            break;
    }
    caster->MoveSpeed = s;
    caster->IsDashing = true;
    // The first frame of movement happens now, so the dash fields above have to be set before this
    // call.
    caster->DoOneFrameDash(Const::FixedDeltaTime);
}

void Skill::DoTeleport(const cfg::teleport& teleport) {
    Role* caster = Caster;
    if (caster == nullptr) return;
    if (teleport.TeleportMode != 0) {
        if (!caster->IsGamePlayer || !caster->IsPlayerControlled) {
            Vell::Log::Error("Invalid Caster Role to do Teleport Mode 1");
            return;
        }
        // The way grows with HoldingTimeMs: 500 ms at a TeleportSpeed of 800 moves 400 along the
        // facing. No start is kept here, so a return teleport does not lead back from it.
        caster->NextPosition = caster->CurrPosition + caster->FaceDirection() *
                                                          BattleNumber::MsToSeconds(caster->HoldingTimeMs) *
                                                          FP(teleport.TeleportSpeed);
        MoveLog(caster, ", Teleport: ", caster->NextPosition);
        return;
    }
    switch (teleport.TargetType) {
        case cfg::TargetType::None:
            // The return trip uses up the kept start, so a second one without a new teleport out
            // does nothing.
            if (!_lastTeleportPos.empty()) {
                caster->NextPosition = _lastTeleportPos.back();
                _lastTeleportPos.clear();
                MoveLog(caster, ", Teleport Pos: ", caster->NextPosition);
            }
            break;
        case cfg::TargetType::Target: {
            if (TargetElem == nullptr) break;
            KeepTeleportStart(_lastTeleportPos, caster->CurrPosition);
            TSVector dest = TargetElem->CurrPosition;
            if (!teleport.ToAir) dest.z = caster->CurrPosition.z;
            // Distance runs along the target's facing, positive in front and negative behind, and
            // is widened to both radii so the bodies do not overlap: -50 with radii 60 and 40
            // becomes -100.
            if (teleport.Distance != 0) {
                const int bodies = TargetElem->GetCollideRadius() + caster->GetCollideRadius();
                int k = teleport.Distance;
                if (std::abs(k) < bodies) k = k < 0 ? -bodies : bodies;
                dest += TargetElem->FaceDirection() * FP(k);
            }
            caster->NextPosition = dest;
            MoveLog(caster, ", Teleport Pos 1: ", dest);
            TSVector a = TargetElem->CurrPosition;
            TSVector b = caster->CurrPosition;
            // Faces from the old position to the target, ignoring height. The second test catches
            // a target straight above or below, whose flattened difference has no direction to
            // normalise.
            if (!MathUtil::IsEqual(a, b)) {
                a.z = b.z = FP::Zero;
                if (!MathUtil::IsEqual(a, b)) caster->SetFaceDirection((a - b).normalized(), true);
            }
            break;
        }
        case cfg::TargetType::Self:
            KeepTeleportStart(_lastTeleportPos, caster->CurrPosition);
            caster->NextPosition = caster->CurrPosition + caster->FaceDirection() * FP(teleport.Distance);
            MoveLog(caster, ", Teleport Pos 2: ", caster->NextPosition);
            break;
        default:
            break;
    }
}

// Fires the other skill's attack point straight away instead of starting its timeline; the one
// condition asked here is that it finds a target.
void Skill::DoSkillAction(int skillId) {
    if (Caster == nullptr) return;
    Skill* other = Caster->GetSkillById(skillId, true);
    if (other == nullptr || !other->FindTarget()) return;
    if (other->Cfg != nullptr) other->PlaySound(other->Cfg->StartSound);
    other->OnAttackPoint(nullptr);
}

void Skill::DoPositionAction(bool save) {
    if (Caster == nullptr) {
        Vell::Log::Error("No caster in DoPositionAction");
        return;
    }
    if (save) {
        Caster->SaveCurrPosition();
    } else {
        Caster->RestorePosition();
    }
}

void Skill::HideCaster(int ms) {
    if (Caster == nullptr) {
        Vell::Log::Error("No Caster Found, Hide Caster Failed");
        return;
    }
    if (Caster->Controller() == nullptr) {
        // A headless battle has no views to miss; logging every hide of its
        // casts would only grow the log.
        if (Logic->Views().createManager != nullptr)
            Vell::Log::Error("Caster have no controller, Hide Failed");
        return;
    }
    if (IRoleView* view = Caster->View()) view->HideObject(ms);
}

void Skill::OnOverBlack() {
    if (Caster == nullptr || !Caster->IsManualCasting()) return;
    if (Logic != nullptr) Logic->Resume(false);
    Caster->isManualCasting = false;
    Caster->CastingManualSkill = nullptr;
}

// The angle turns whatever facing the first step left. With a target, face 1 copies the target's
// facing, 2 is right, 3 looks at the target and other non-zero values are left. The target is the
// caster's SkillTargetElem, not this skill's TargetElem.
void Skill::RotateFace(int angle, int face) {
    if (Caster == nullptr) return;
    const Element* target = Caster->SkillTargetElem;
    if (face != 0 && target != nullptr) {
        TSVector dir{-1, 0, 0};
        if (face == 3) {
            dir = target->CurrPosition - Caster->CurrPosition;
        } else if (face == 2) {
            dir = TSVector{1, 0, 0};
        } else if (face == 1) {
            dir = target->FaceDirection();
        }
        Caster->SetFaceDirection(dir, true);
    }
    if (angle != 0) Caster->SetFaceDirection(MathUtil::RotateAngle(Caster->FaceDirection(), FP(angle)), true);
}

// Takes milliseconds, so 2500 sets a CountTime of 2.5 s.
void Skill::ShowChannelBar(float channelTimeMs) {
    if (Caster == nullptr || Caster->Controller() == nullptr) return;
    showCountTimeBar = true;
    Caster->CountTime = FP::FromFloat(channelTimeMs / 1000.0f);
    if (IRoleView* view = Caster->View()) view->ShowRoleBigEffTime(true, Caster->CountTime, 2);
}

void Skill::DoJump(const cfg::jump& jump) {
    if (Caster == nullptr) {
        Vell::Log::Error("Skill have no CasterRole, could not perform jump action");
        return;
    }
    // Without a given speed, the take-off speed that just reaches JumpHeight is used, the root of
    // 2 * height * gravity: 200 and 1600 give 800.
    FP speed = FP(jump.InitSpeed);
    if (jump.InitSpeed == 0) {
        const int g = jump.SpecifiesGravity > 0 ? jump.SpecifiesGravity : RoleTables::Gravity();
        // The product is a 32-bit integer in the rules; taken on 64 bits so a
        // large height does not wrap negative.
        const std::int64_t v = 2LL * jump.JumpHeight * g;
        speed = Vell::FixedMath::Sqrt(FP::FromInt64(v));
    }
    Caster->PerformJump(speed, jump.AirTimeMs, jump.UlimitAir, jump.SpecifiesGravity);
}

void Skill::DoReverseJump(const cfg::reversejump& jump) {
    if (Caster == nullptr) {
        Vell::Log::Error("Skill have no Caster Role, Could not perform Reverse jump: " + std::to_string(ID));
        return;
    }
    FP height = FP::Zero;
    // Correction is in ten-thousandths of the caster's height, cut to a whole number: 5000 with a
    // RoleHeight of 180 adds 90 to the target's height. In any other case the height is 0.
    if (jump.TargetType == 1 && TargetElem != nullptr) {
        const int roleHeight = Caster->BaseData != nullptr ? Caster->BaseData->RoleHeight : 0;
        height = TargetElem->CurrHeight() + FP(jump.Correction * roleHeight / 10000);
    }
    Caster->PerformReverseJump(jump.JumpTimeMs, height);
}

void Skill::DoFlyAction(const cfg::fly& fly) {
    if (Caster == nullptr) {
        Vell::Log::Error("No Caster Role found to do fly action");
        return;
    }
    Caster->PerformFlyAction(BattleNumber::MsToSeconds(fly.ToTopTime), fly.TopHeight,
                             BattleNumber::MsToSeconds(fly.StayTopTime),
                             BattleNumber::MsToSeconds(fly.FallTime));
}

void Skill::ChangeFlyHeight(const cfg::changeflyheight& change) {
    if (Caster == nullptr) {
        Vell::Log::Error("No Caster Role found to do fly action");
        return;
    }
    Caster->CorrectFlyHeight(change.NewFlyHeight, change.UpSpeed);
}

// Matches on the configured role ID with no check of side, so every listed role sharing that ID is
// told to cast.
void Skill::Command(const cfg::command& command) {
    if (Logic == nullptr) return;
    // A cast may add roles; the walk covers the roles there were.
    const std::size_t n = Logic->AllRoleList.size();
    // The second bound covers a cast that shortens the list.
    for (std::size_t i = 0; i < n && i < Logic->AllRoleList.size(); ++i) {
        Role* r = Logic->AllRoleList[i];
        if (r == nullptr || r->BaseData == nullptr || r->BaseData->ID != command.RoleId) continue;
        r->CastSkill(r->GetSkillById(command.SkillId, false));
    }
}

// Walks backwards so that an erase does not shift entries still to be ticked; entries a throw
// appends land behind the walk and wait for the next update.
void Skill::UpdateDelayCastMissile() {
    for (std::size_t i = delayMissileDataList.size(); i-- > 0;) {
        if (i >= delayMissileDataList.size()) continue;
        if (!delayMissileDataList[i].Tick()) continue;
        // Copied out and erased before the throw, because the throw may change the list and a
        // reference into it would dangle.
        const DelayMissileData d = delayMissileDataList[i];
        delayMissileDataList.erase(delayMissileDataList.begin() + static_cast<std::ptrdiff_t>(i));
        if (d.haveDestPos) {
            if (Missile* m = ThrowMissile(d.missileType, d.castPos, d.flyDestPos); m != nullptr) {
                m->DirIdx = d.dirIdx;
                m->CastCount = d.castNum;
                m->MultiCount = d.multiNum;
                m->FlyDelayTime = d.flyDelayTime;
            }
        } else {
            CastMissile(d.missileType, d.castPos, d.flyDir, d.dirIdx, d.castNum, d.multiNum, d.flyDelayTime);
        }
    }
}

}  // namespace App::Runtime::Battle
