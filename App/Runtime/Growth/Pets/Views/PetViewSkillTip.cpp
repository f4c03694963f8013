/*
 * Opens the talent tip and paints it from its parameter. Open copies the caller's parameter and
 * asks the UI manager for the view; OnShow reads the parameter back and fills the controller's
 * widgets.
 */
#include "App/Runtime/Growth/Pets/Views/PetViewSkillTip.h"

#include <string>

#include "App/Config/Gen/TableClasses.h"
#include "App/Runtime/Common/StaticHelper.h"
#include "App/Runtime/Common/Views/ViewHelpers.h"
#include "Oru/Core/UI/UIManager.h"
#include "Vell/Lang/StringFormat.h"

namespace App::Runtime::Growth {

ORU_REGISTER_VIEW(PetViewSkillTip);

void PetViewSkillTip::Open(const PetViewSkillTipParam& param) {
    // The copy is shallow: SkillCfg still points at the caller's row, which must outlive the view.
    // Forget drops the result, so the caller does not learn when the view is up.
    Oru::Core::UI::UIManager::Instance()
        ->OpenView(typeid(PetViewSkillTip), std::make_shared<PetViewSkillTipParam>(param))
        .Forget();
}

void PetViewSkillTip::OnShow() {
    UIView::OnShow();
    const auto& c = controller();
    const auto p = param();
    if (!c.IsAlive() || !p || !p->SkillCfg) return;
    const cfg::Talent::TalentSkillCfg& skill = *p->SkillCfg;
    Common::StaticHelper::SetImageSpriteByRes(c->SkillIcon, std::string(skill.AltasName),
                                              std::string(skill.Icon));
    Common::SetShown(c->LockGme, !p->IsUnLock);
    // Filled even when unlocked, since LockTxt sits under LockGme and hides with it. An
    // UnlockLevel of 30 reads "Lv.30解锁".
    if (c->LockTxt.IsAlive())
        c->LockTxt->text(Vell::Lang::StringFormat::Format("Lv.{0}解锁", p->UnlockLevel));
    if (c->SkillDescriptstion.IsAlive()) c->SkillDescriptstion->text(std::string(skill.Des));
    if (c->SkillName.IsAlive()) c->SkillName->text(std::string(skill.Name));
}

}  // namespace App::Runtime::Growth
