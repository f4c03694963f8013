/*
 * Looks up design rows and values for role code, either in the loaded configuration or in a
 * substitute set. Each read tests one shared flag first, and while it is up the substitute set
 * answers alone: a table left null there reads as empty, with no fall back to the loaded data.
 */
#include "App/Runtime/Battle/Logic/Role/RoleTables.h"

#include "App/Config/ConfigManager.h"

namespace App::Runtime::Battle {

namespace {

RoleTables::Set overrideSet;
bool overridden = false;

const ::cfg::Tables* Loaded() {
    return ::Oru::App::Config::ConfigManager::Tables();
}

}  // namespace

// The set is copied but its table pointers are borrowed, so the tables must outlive the override,
// or ClearOverride must run before they go.
void RoleTables::Override(const Set& set) {
    overrideSet = set;
    overridden = true;
}

void RoleTables::ClearOverride() {
    overrideSet = Set{};
    overridden = false;
}

cfg::RowList<cfg::Combat::FFSkillGroupCfg> RoleTables::SkillGroups() {
    const cfg::Combat::FFSkillGroup* t =
        overridden ? overrideSet.skillGroups : (Loaded() != nullptr ? Loaded()->FFSkillGroup() : nullptr);
    return t != nullptr ? t->DataList() : cfg::RowList<cfg::Combat::FFSkillGroupCfg>();
}

cfg::RowList<cfg::Combat::FFSkillControlCfg> RoleTables::SkillControls() {
    const cfg::Combat::FFSkillControl* t =
        overridden ? overrideSet.skillControls : (Loaded() != nullptr ? Loaded()->FFSkillControl() : nullptr);
    return t != nullptr ? t->DataList() : cfg::RowList<cfg::Combat::FFSkillControlCfg>();
}

const cfg::Combat::FFSkillActionCfg* RoleTables::Action(int heroId, const std::string& actionName) {
    const cfg::Combat::FFSkillAction* t =
        overridden ? overrideSet.skillActions : (Loaded() != nullptr ? Loaded()->FFSkillAction() : nullptr);
    return t != nullptr ? t->Get(heroId, actionName) : nullptr;
}

// Gives 0 when no vertical table is loaded. While an override is in place its own value wins, even
// when it was left at the default of 0.
int RoleTables::Gravity() {
    if (overridden) return overrideSet.gravity;
    const ::cfg::Tables* t = Loaded();
    return t != nullptr && t->FFVertical() != nullptr ? t->FFVertical()->Gravity() : 0;
}

const cfg::Combat::FFFashionCfg* RoleTables::Fashion(int id) {
    const cfg::Combat::FFFashion* t =
        overridden ? overrideSet.fashions : (Loaded() != nullptr ? Loaded()->FFFashion() : nullptr);
    return t != nullptr ? t->GetOrDefault(id) : nullptr;
}

const cfg::ArtifactCfg* RoleTables::ArtifactRow(int id) {
    const cfg::Artifact* t =
        overridden ? overrideSet.artifacts : (Loaded() != nullptr ? Loaded()->Artifact() : nullptr);
    return t != nullptr ? t->GetOrDefault(id) : nullptr;
}

}  // namespace App::Runtime::Battle
