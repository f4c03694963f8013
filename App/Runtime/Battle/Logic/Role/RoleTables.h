#pragma once
#include <span>

#include "App/Config/Gen/TableClasses.h"

namespace App::Runtime::Battle {

// The design tables the role behaviour reads beyond the battle's own: skill
// groups, control rows, action lengths and the vertical constants. The loaded
// design data serves unless a test has put in-code tables in its place.
class RoleTables {
public:
    struct Set {
        const cfg::Combat::FFSkillGroup* skillGroups = nullptr;
        const cfg::Combat::FFSkillControl* skillControls = nullptr;
        const cfg::Combat::FFSkillAction* skillActions = nullptr;
        // The default jump gravity; used when no vertical table is loaded.
        int gravity = 0;
        const cfg::Combat::FFFashion* fashions = nullptr;
        const cfg::Artifact* artifacts = nullptr;
    };
    static void Override(const Set& set);
    static void ClearOverride();

    // The record lists, walked by hero id and by control key; empty when no
    // table is there.
    static cfg::RowList<cfg::Combat::FFSkillGroupCfg> SkillGroups();
    static cfg::RowList<cfg::Combat::FFSkillControlCfg> SkillControls();
    static const cfg::Combat::FFSkillActionCfg* Action(int heroId, const std::string& actionName);
    static int Gravity();
    static const cfg::Combat::FFFashionCfg* Fashion(int id);
    static const cfg::ArtifactCfg* ArtifactRow(int id);
};

}  // namespace App::Runtime::Battle
