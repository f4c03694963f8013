/*
 * Swaps a role into another hero's form and back, keeping the skills that do not belong to the
 * form being left. Both directions run the same sequence: RemoveHeroSkill sets the surviving
 * skills aside in the transform lists, the target hero's skills are built, and AddTextureSkill
 * puts the survivors back behind them. The old view then leaves the scene and TransformModel asks
 * for a new one. BaseData goes on describing the original hero throughout, which is what the way
 * back is built from.
 */
#include "App/Runtime/Battle/Logic/Core/Logic.h"
#include "App/Runtime/Battle/Logic/Role/Role.h"
#include "App/Runtime/Battle/Logic/Role/RoleSkillCalls.h"
#include "App/Runtime/Battle/Logic/Scene/IBattleScene.h"
#include "App/Runtime/Battle/Logic/Skill/Skill.h"
#include "App/Runtime/Battle/Logic/Views/BattleViews.h"
#include "Vell/Core/Log.h"

namespace App::Runtime::Battle {

void Role::RemoveHeroSkill(int heroId) {
    transformAlternativeSkill.clear();
    transformActiveSkills.clear();
    transformPassiveSkills.clear();
    transformSkillDict.clear();
    // Walks from the back, so survivors land in reverse order: A, B, C is kept as C, B, A. A skill
    // with no record, one of the hero being left, or one marked ChangeRemove is released instead.
    auto sort = [this, heroId](std::vector<Skill*>& from, std::vector<Skill*>& kept) {
        for (std::size_t i = from.size(); i-- > 0;) {
            Skill* s = from[i];
            const bool survives = s->Cfg != nullptr && s->Cfg->BelongHero != heroId && !s->Cfg->ChangeRemove;
            if (survives) {
                kept.push_back(s);
                transformSkillDict.push_back(s);
            } else {
                DropSkillReferences(s);
                ReleaseSkill(s);
            }
        }
    };
    sort(AlternativeActiveSkills, transformAlternativeSkill);
    sort(ActiveSkills, transformActiveSkills);
    sort(PassiveSkills, transformPassiveSkills);
    // Skills filed only in the dictionary go with the hero as well.
    for (Skill* s : SkillDict) {
        // A skill still found in one of the three lists was already kept or released by sort, so
        // releasing it here would hand it back twice. ClearSkillLists waits until after this loop
        // because the lists are read here.
        bool listed = false;
        for (const Skill* t : transformSkillDict) listed = listed || t == s;
        for (const Skill* t : AlternativeActiveSkills) listed = listed || t == s;
        for (const Skill* t : ActiveSkills) listed = listed || t == s;
        for (const Skill* t : PassiveSkills) listed = listed || t == s;
        if (!listed) {
            DropSkillReferences(s);
            ReleaseSkill(s);
        }
    }
    ClearSkillLists();
}

void Role::AddTextureSkill() {
    // Compares by ID, not by pointer: a survivor whose ID the new hero also brings gets no second
    // dictionary entry.
    auto has = [this](const Skill* s) {
        for (const Skill* d : SkillDict) {
            if (d->ID == s->ID) return true;
        }
        return false;
    };
    for (Skill* s : transformAlternativeSkill) AlternativeActiveSkills.push_back(s);
    for (Skill* s : transformActiveSkills) ActiveSkills.push_back(s);
    for (Skill* s : transformPassiveSkills) PassiveSkills.push_back(s);
    for (Skill* s : transformSkillDict) {
        if (!has(s)) SkillDict.push_back(s);
    }
    transformAlternativeSkill.clear();
    transformActiveSkills.clear();
    transformPassiveSkills.clear();
    transformSkillDict.clear();
}

void Role::TransHero(int heroId) {
    if (BaseData == nullptr || Logic == nullptr) return;
    const cfg::Combat::FFHeroCfg* r = Logic->GetHeroTemplate(heroId);
    if (r == nullptr) {
        // Outside data naming no hero: the role stays as it is.
        Vell::Log::Error("No Such Hero Data Found: " + std::to_string(heroId));
        return;
    }
    // The template is looked up before this point because from here on the old skills are gone and
    // the change cannot be backed out.
    RemoveHeroSkill(BaseData->ID);
    removeBuffTransform();
    HeroInfo.heroTid = heroId;
    BasicSkillID = !r->BasicSkill.empty() ? r->BasicSkill.front() : 0;
    InitSkillControlTable(r->ControlKey);
    InitAddSkillGroupByHeroId(heroId);
    AddTextureSkill();
    ModelScale = r->ModelScale;
    // Must come before TransformModel, which sets the controller to null; after that
    // UnregisterView would find nothing to take out.
    UnregisterView();
    // Set before TransformModel, which enters the TransforEnter state only when it sees this flag.
    IsTransform = true;
    TransformModel(r->Model, true);
    if (IRoleView* view = View()) view->ResetWing("wingpos");
    reloadBuffEff();
    InitAttributes();
}

// heroId names the form being left; the hero returned to comes from BaseData.
void Role::ReturnBaceHore(int heroId) {
    if (BaseData == nullptr) return;
    // Ended while the skill still exists, since RemoveHeroSkill may release it.
    if (CurrentSkill != nullptr) RoleSkillCalls::End(*this, CurrentSkill);
    RemoveHeroSkill(heroId);
    removeBuffTransform();
    HeroInfo.heroTid = BaseData->ID;
    BasicSkillID = !BaseData->BasicSkill.empty() ? BaseData->BasicSkill.front() : 0;
    InitSkillControlTable(BaseData->ControlKey);
    InitAddSkillGroupByHeroId(BaseData->ID);
    AddTextureSkill();
    ModelScale = BaseData->ModelScale;
    UnregisterView();
    IsTransform = false;
    TransformModel(skinSuffix.empty() ? BaseData->Model : BaseData->Model + skinSuffix, true);
    if (IRoleView* view = View()) view->ResetWing("wingpos");
    InitAttributes();
    reloadBuffEff();
    // Cast once on leaving: the ID is zeroed even when no record is found for it.
    if (TransfromLeaveSkill > 0) {
        if (const cfg::Combat::FFSkillCfg* rec = Skill::GetSkillData(TransfromLeaveSkill, Logic);
            rec != nullptr) {
            CastSkill(AddSkill(rec, nullptr));
        }
        TransfromLeaveSkill = 0;
    }
}

void Role::TransformModel(const std::string& model, bool isTrans) {
    if (IElementController* controller = Controller()) {
        // Fetched before SetController(nullptr), because View() is derived from the controller.
        IRoleView* roleView = View();
        if (roleView != nullptr) roleView->RockerHolding(false);
        controller->Stop();
        if (roleView != nullptr) roleView->Unspawn();
        SetController(nullptr);
    }
    if (isTrans) {
        ModelNameStack.push_back(model);
    } else if (!ModelNameStack.empty() && ModelNameStack.back() == model) {
        ModelNameStack.pop_back();
    }
    // The factory builds the new view from the top model.
    if (Logic->Views().createManager != nullptr) Logic->Views().createManager->CreateRoleController(this);
    // Entered here, not when the new view binds: binding may wait for a load,
    // and the battle must not depend on load speed or on being drawn at all.
    if (IsTransform) ChangeState(RoleState::TransforEnter, 0, false);
}

void Role::UnregisterView() {
    IBattleScene* scene = Logic != nullptr ? Logic->BattleInstance : nullptr;
    if (scene != nullptr && Controller() != nullptr) scene->removeRoleController(Controller());
}

}  // namespace App::Runtime::Battle
