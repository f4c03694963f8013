#pragma once
#include "Vell/Math/FixedPoint.h"

namespace App::Runtime::Battle {

class Role;
class Skill;

// The role behaviour's calls into a skill's cast: start, end, break and the
// per-tick update of its timeline and cooldown. One place, so the state
// machine does not care how the skill side carries them out.
namespace RoleSkillCalls {
void Start(Role& role, Skill* skill);
void End(Role& role, Skill* skill);
// The end steps of a cast broken into, without ending the cast.
void EndProcess(Role& role, Skill* skill);
void Break(Role& role, Skill* skill);
void Advance(Role& role, Skill* skill, Vell::FP dt, Vell::FP cdStep, Vell::FP actionStep);
}  // namespace RoleSkillCalls

}  // namespace App::Runtime::Battle
