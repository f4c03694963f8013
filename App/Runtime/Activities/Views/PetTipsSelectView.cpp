/*
 * Adds a choose button to the item tip, which sends the shown item's ID as the wish and closes the
 * tip. Whether the item is already chosen is read from the model at each refresh and not stored
 * here. Until the grey material's load has finished, the button has no listener and OnSelectPet
 * returns early.
 */
#include "App/Runtime/Activities/Views/PetTipsSelectView.h"

#include "App/Runtime/Activities/OperationActivityCommands.h"
#include "App/Runtime/Activities/OperationActivityModel.h"
#include "App/Runtime/Common/Views/FeatureViewKit.h"
#include "Oru/Core/Manager/Services/ResManager.h"
#include "Oru/Core/UI/UIViewRegistry.h"
#include "Vell/Core/Log.h"
#include "Vell/Render/Material.h"

namespace App::Runtime::Activities {
namespace {

using namespace Common::ViewKit;

template <class G>
void SetMaterial(const Vell::Ref<G>& graphic, const Vell::Ref<Vell::Object>& material) {
    if (graphic.IsAlive()) graphic->material = material;
}

}  // namespace

ORU_REGISTER_VIEW(PetTipsSelectView);

void PetTipsSelectView::OnCreate() {
    ItemTipsView::OnCreate();
    // The button works once the material is there, as the chosen look needs it.
    Oru::Core::Manager::ResManager::LoadAssetAsync<Vell::Material>(
        "UIGreyMat", BindWeak(this, [](PetTipsSelectView& v, Vell::Ref<Vell::Material> material) {
            if (!material.IsAlive()) Vell::Log::Error("PetTipsSelectView: UIGreyMat did not load");
            v._uiGreyMat = material;
            // Set after a failed load too, so a missing material costs only the grey look and the
            // button still works.
            v._greyLoaded = true;
            const auto& c = v.controller();
            if (c.IsAlive())
                StaticHelper::BtnAddlistener(
                    c->SelectBtn, BindWeak(&v, [](PetTipsSelectView& view) { view.OnSelectPet(); }));
            v.RefreshButton();
        }));
}

void PetTipsSelectView::OnShow() {
    ItemTipsView::OnShow();
    // Shown before the load ends, a chosen item gets its caption but no grey yet; the load
    // callback refreshes the button again.
    RefreshButton();
}

// A missing model, parameter or item row counts as not chosen.
bool PetTipsSelectView::IsChosen() const {
    const auto* model = ModelOf<OperationActivityModel>();
    const auto p = param();
    return model != nullptr && p && p->itemCfg != nullptr &&
           model->WishBoxData.CurrSelectItem == p->itemCfg->ID;
}

void PetTipsSelectView::RefreshButton() {
    const auto& c = controller();
    if (!c.IsAlive()) return;
    const bool chosen = IsChosen();
    // The empty reference removes a grey material set by an earlier refresh.
    SetMaterial(c->SelectBtnIcon, chosen ? _uiGreyMat : Vell::Ref<Vell::Object>{});
    SetMaterial(c->SelectBtnDesc, chosen ? _uiGreyMat : Vell::Ref<Vell::Object>{});
    SetText(c->SelectBtnDesc, chosen ? "已选择" : "选择");
}

void PetTipsSelectView::OnSelectPet() {
    const auto p = param();
    // An item that is already the wish sends no command and leaves the tip open.
    if (!_greyLoaded || !p || p->itemCfg == nullptr || IsChosen()) return;
    GameArchitecture::Interface().SendCommand(SelectWishItemCommand{p->itemCfg->ID});
    Close();
}

}  // namespace App::Runtime::Activities
