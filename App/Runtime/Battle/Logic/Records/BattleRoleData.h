#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "App/Runtime/Battle/Logic/Records/HeroAttr.h"

namespace App::Runtime::Battle {

struct HeroOrderTeam {
    int heroTid = 0;
    int slotIndex = 0;
    int star = 0;
};

// One owned artifact of a loadout; its table row is looked up by id where used.
struct ArtifactInfo {
    int Id = 0;
    int Level = 0;
    int Star = 0;
    int Num = 0;
    int SkillLevel = 0;
    ArtifactInfo() = default;
    explicit ArtifactInfo(int id) : Id(id) {}
};

// The loadout of one fighter as the game hands it to the battle.
struct BattleRoleData {
    std::int64_t playerId = 0;
    int baseHeroTid = 0;
    int heroTid = 0;
    int heroLevel = 0;
    int heroRank = 0;
    int heroStar = 0;
    std::int64_t heroSid = 0;
    int petUpGradeId = 0;
    float talentNum = 0.0f;
    int weaponId = 0;
    int supportLv = 0;
    int bossTid = 0;
    int bossStar = 0;
    int bossLevel = 0;
    std::vector<HeroOrderTeam> heroOrderTeam;
    int teamOrder = 1;
    int weaponID = 0;
    int weaponSkinID = 0;
    int clothID = 0;
    int wingSkinID = 0;
    int haloSkinID = 0;
    int ribbonID = 0;
    int leftSkillID = 0;
    int rightSkillID = 0;
    std::string leftOtherSkillID;
    std::string rightOtherSkillID;
    int petId = 0;
    std::vector<ArtifactInfo> artiList;
    HeroAttr extraAttr;
};

}  // namespace App::Runtime::Battle
