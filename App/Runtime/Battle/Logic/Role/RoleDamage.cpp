/*
 * Decides what an HP change shows and how a hit moves its target, from the inputs alone: nothing
 * here reads or keeps battle state. Feedback picks a popup and a flash from the sign of the
 * change, the crit flag and the skill's zero setting. CanDamageState tells whether a state lets
 * the hit reaction start, and ComputeHitRepel turns the record's distances and times into a signed
 * move.
 */
#include "App/Runtime/Battle/Logic/Role/RoleDamage.h"

#include "App/Runtime/Battle/Logic/Utils/BattleNumber.h"

namespace App::Runtime::Battle {

using Vell::FP;

HPChangeFeedback RoleDamage::Feedback(const HPChangeInput& in) {
    HPChangeFeedback out;
    auto popup = [&](cfg::PopupType type, std::int64_t number) {
        out.popup = true;
        out.popupType = type;
        out.number = number;
    };
    auto flash = [&](bool crit) {
        out.flash = true;
        out.flashCrit = crit;
    };
    if (in.delta > 0) {
        if (in.showPopup && !in.checkIdPosion) popup(cfg::PopupType::Heal, in.delta);
        return out;
    }
    const bool zero = in.delta == 0;
    const bool zeroShown = in.hasSkill && in.notPopupTextByZero >= 1;
    if (in.isCrit) {
        // A crit number is raised by the hit itself.
        if (!zero || (zeroShown && in.hasCaster && in.casterOnOtherSide)) flash(true);
        return out;
    }
    if (!zero) {
        // A setting of -1 silences the number of a skill's hurt, but the flash below still comes.
        if (in.showPopup && !in.checkIdPosion && !in.isElement &&
            (!in.hasSkill || in.notPopupTextByZero != -1)) {
            popup(cfg::PopupType::Hurt, -in.delta);
        }
        flash(false);
        return out;
    }
    if (!zeroShown) return out;
    if (in.hasCaster && in.casterOnOtherSide) {
        if (in.showPopup && !in.checkIdPosion) {
            popup(in.isElement || in.notPopupTextByZero != 1 ? cfg::PopupType::Immune : cfg::PopupType::Hurt,
                  0);
        }
        flash(false);
    } else if (!in.checkIdPosion) {
        popup(cfg::PopupType::Heal, 0);
    }
    return out;
}

bool RoleDamage::CanDamageState(RoleState state, bool preparedSkillDue) {
    const auto v = static_cast<std::int32_t>(state);
    if (v > 20 || v < 0) return true;
    switch (state) {
        case RoleState::None:
        case RoleState::Birth:
        case RoleState::Attack:
        case RoleState::Charge:
        case RoleState::Tour:
        case RoleState::Weak:
        case RoleState::ReadyIdle:
            return false;
        case RoleState::Idle:
        case RoleState::Move:
            return !preparedSkillDue;
        default:
            return true;
    }
}

bool RoleDamage::ComputeHitRepel(const HitRepelInput& in, HitRepel& out) {
    out.up = BattleNumber::MsToSeconds(in.upTimeMs);
    out.back = BattleNumber::MsToSeconds(in.backTimeMs);
    FP dist(in.backDist);

    TSVector dir = -MathUtil::TSNormalized(in.targetFace);
    if (in.hasSource) {
        // Two roles on one spot give no direction between them, so the source's facing stands in.
        dir = MathUtil::IsEqual(in.sourcePos, in.targetPos)
                  ? MathUtil::TSNormalized(in.sourceFace)
                  : MathUtil::TSNormalized(in.targetPos - in.sourcePos);
    }
    dir.z = FP::Zero;

    // With a back distance of -300, bodies 200 apart and radii of 50 in sum, v is 200 and k is
    // 150: the pull covers 150 in half the back time, which keeps its speed.
    if (dist < FP::Zero && !in.crossCenter) {
        dist = FP::Abs(dist);
        if (in.hasSource) {
            // A pull stops where the two bodies touch.
            const FP m = MathUtil::TSMagnitude(in.targetPos - in.sourcePos, MathUtil::MagnThreshold);
            const FP v = FP::Min(m, dist);
            const FP radii = FP::FromFloat(static_cast<float>(in.targetCollideRadius) +
                                           static_cast<float>(in.sourceCollideRadius));
            if (v > radii) {
                const FP k = v - radii;
                out.back = out.back * (k / dist);
                dist = -k;
            } else {
                out.back = FP::Zero;
                dist = FP::Zero;
            }
        } else {
            // The sign dropped above is put back: without a source the pull keeps its full
            // distance.
            dist = -dist;
        }
    }
    // On false the caller gets only the two times, both zero; move, direction and distance are
    // left as they were.
    if (out.back == FP::Zero && out.up == FP::Zero) return false;
    out.direction = dir;
    out.distance = dist;
    out.move = MathUtil::TSNormalized(dir) * dist;
    return true;
}

}  // namespace App::Runtime::Battle
