/*
 * Draws one cell of the pet grid and passes its taps to the pet screen. The view hands over the
 * list, each holder is bound to a pet in UpdateIetmInfo, and a tap sends the bound id back through
 * SelectPet, which refreshes the view and so the cells.
 */
#include "App/Runtime/Growth/Pets/Views/PetViewGrid.h"

#include <string>

#include "App/Runtime/Common/GameArchitecture.h"
#include "App/Runtime/Common/ItemCfgEx.h"
#include "App/Runtime/Common/StaticHelper.h"
#include "App/Runtime/Common/Views/ViewHelpers.h"
#include "App/Runtime/Growth/Pets/PetData.h"
#include "App/Runtime/Growth/Pets/PetSystem.h"
#include "App/Runtime/Growth/Pets/Views/PetView.h"
#include "Oru/Core/UI/UIManager.h"
#include "Vell/Lang/StringFormat.h"
#include "Vell/Render/Material.h"
#include "Vell/UI/ComponentRegistry.h"

namespace App::Runtime::Growth {

ORU_REGISTER_LIST(PetViewGridAdpter);

void PetViewGridAdpter::Remap(const Vell::RefRemap& remap) {
    Vell::ComponentRegistry::RemapReferences(*this, remap);
}

void PetViewItemViewsHolder::OnCollected() {
    // The grid owns both the cell and this holder.
    Common::StaticHelper::BtnAddlistener(Views, [this] {
        // Looks the view up at tap time and reads the current id, so one handler serves whichever
        // pet the cell shows then.
        if (const auto view = Oru::Core::UI::UIManager::Instance()->GetSingletonView<PetView>())
            view->SelectPet(_cid);
    });
}

void PetViewItemViewsHolder::UpdateIetmInfo(const PetData* pet) {
    using Common::SetShown;
    // Set before the early return, so a cell without a pet holds 0, which SelectPet ignores.
    _cid = pet ? pet->Cid : 0;
    if (!pet) return;
    const auto view = Oru::Core::UI::UIManager::Instance()->GetSingletonView<PetView>();
    const PetSystem* system = GameArchitecture::Interface().GetSystem<PetSystem>();
    const cfg::Pets::PetCfg* row = pet->GetCfg();
    const cfg::Items::ItemCfg* item = row ? row->ItemID_Ref : nullptr;
    const bool unlocked = pet->IsUnLock();
    // With no view open, no cell is marked as selected.
    SetShown(Select, view && pet->Cid == view->CurSelectCID);
    if (item) {
        Common::ItemCfgEx::SetItemCubeBgKyeSprite(*item, IconQuatilyBG);
        Common::ItemCfgEx::SetItemIconSprite(*item, Icon);
    }
    SetShown(LevelTxt, unlocked);
    if (LevelTxt.IsAlive()) LevelTxt->text(Vell::Lang::StringFormat::Format("Lv.{0}", pet->Level));
    SetShown(WearTip, pet->IsBattle);
    const bool ssr = item && item->Quality == cfg::TypeQuality::SSR;
    const bool ur = item && static_cast<int>(item->Quality) > static_cast<int>(cfg::TypeQuality::SSR);
    SetShown(SSREffect, unlocked && ssr);
    SetShown(UREffect, unlocked && ur);
    // An unlocked pet gets an empty material, which also clears the grey left from an earlier
    // binding. A locked one stays plain until the view has loaded the material and refills the
    // grid.
    const Vell::Ref<Vell::Material> grey =
        unlocked || !view ? Vell::Ref<Vell::Material>() : view->GreyMaterial();
    for (const auto& image : {Icon, IconQuatilyBG})
        if (image.IsAlive()) image->material = grey;
    // The level-up mark is asked of the system for this pet and stays hidden without one.
    SetShown(LevelUpTip, system && system->IsPetLevelUp(pet->Cid));
}

}  // namespace App::Runtime::Growth
