#pragma once
#include "App/Runtime/BattleModes/BattleModels.h"

namespace App::Runtime::BattleModes {

// From the prepare screen's cheats list: put this cheat into battle.
struct DungeonPrepareBattlCheatsEvent {
    BattleCheats Cheats;
};
// From the cheats list: take this cheat out.
struct DungeonPrepareUnBattlCheatsEvent {
    BattleCheats Cheats;
};
// After every change of the chosen cheats; the field stays empty.
struct DungeonPrepareBattlCheatsChangeEvent {
    BattleCheats Cheats;
};
// From the skills screen: learn this skill, the wanted skill and level of OwnSkills.
struct DungeonPrepareBattlSkillEvent {
    BattleSkillInfo SkillInfo;
};
// From the skills screen: take back a filled slot's skill.
struct DungeonPrepareUnBattlSkillEvent {
    BattleSkillInfo SkillInfo;
};
// After every change of the skill slots; the field stays empty.
struct ArtifactDungeonPrepareBattlSkillChangeEvent {
    BattleSkillInfo SkillInfo;
};

}  // namespace App::Runtime::BattleModes
