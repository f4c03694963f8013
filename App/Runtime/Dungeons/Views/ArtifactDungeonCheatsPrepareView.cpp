/*
 * Shows the chosen cheats, the owned ones not yet chosen and the resulting fetters, all read from
 * the shared preparation model. OnCreate looks up the model and system once and wires the buttons,
 * the cheat-change event and the quality tabs. Showing the screen, a changed choice and a newly
 * selected tab all end in RefreshView, which hands the lists fresh items. The view's own state is
 * just the selected tab; the choice stays in the model until the back button passes its ids to the
 * mode.
 */
#include "App/Runtime/Dungeons/Views/ArtifactDungeonCheatsPrepareView.h"

#include <utility>

#include "App/Runtime/BattleModes/DungeonBattlePrepareEvents.h"
#include "App/Runtime/BattleModes/DungeonBattlePrepareModel.h"
#include "App/Runtime/BattleModes/DungeonBattlePrepareSystem.h"
#include "App/Runtime/Common/Views/FeatureViewKit.h"
#include "App/Runtime/Dungeons/Views/ArtifactDungeonCheatsRelationView.h"
#include "Vell/Core/Log.h"
#include "Vell/UI/Toggle.h"

namespace App::Runtime::Dungeons {
namespace {

using namespace Common::ViewKit;
using BattleModes::DungeonBattlePrepareModel;
using BattleModes::DungeonBattlePrepareSystem;

}  // namespace

ORU_REGISTER_VIEW(ArtifactDungeonCheatsPrepareView);

void ArtifactDungeonCheatsPrepareView::OnCreate() {
    UIView::OnCreate();
    _dungeonBattlePrepareModel = ModelOf<DungeonBattlePrepareModel>();
    _dungeonBattlePrepareSystem = SystemOf<DungeonBattlePrepareSystem>();
    const auto& c = controller();
    if (!c.IsAlive()) {
        Vell::Log::Error("ArtifactDungeonCheatsPrepareViewController is null");
        return;
    }
    StaticHelper::BtnAddlistener(c->BackBtn,
                                 BindWeak(this, &ArtifactDungeonCheatsPrepareView::BackBtnOnclick));
    StaticHelper::BtnAddlistener(c->CheatsRelationBtn,
                                 BindWeak(this, &ArtifactDungeonCheatsPrepareView::CheatsRelationBtnOnclick));
    // The registration is tied to the controller's game object, so the handler lasts as long as
    // the screen's widgets and needs no matching unregister here.
    RegisterUntilDestroyed<BattleModes::DungeonPrepareBattlCheatsChangeEvent>(
        c->gameObject(),
        BindWeak(this, [](ArtifactDungeonCheatsPrepareView& v, const auto&) { v.RefreshView(); }));
    // The tabs are wired last: without a Tags node the method ends here, with the buttons and the
    // event already working and the tab filter left at -1.
    if (!c->Tags.IsAlive()) return;
    const auto group = c->Tags->gameObject()->GetComponent<Vell::ToggleGroup>();
    for (int i = 0; i < c->Tags->childCount(); ++i) {
        const auto toggle = c->Tags->GetChild(i)->gameObject()->GetComponent<Vell::Toggle>();
        // A child without a toggle is skipped but still uses up its index, so the tabs after it
        // keep their quality number.
        if (!toggle.IsAlive()) continue;
        if (group.IsAlive()) toggle->group(group);
        // Old listeners are dropped before ours is added, and the group is joined earlier, so a
        // state change caused by joining cannot reach OnTag.
        toggle->onValueChanged.RemoveAllListeners();
        toggle->onValueChanged.AddListener(
            BindWeak(this, [i](ArtifactDungeonCheatsPrepareView& v, bool on) { v.OnTag(i, on); }));
    }
}

void ArtifactDungeonCheatsPrepareView::OnShow() {
    RefreshView();
}

void ArtifactDungeonCheatsPrepareView::RefreshView() {
    const auto& c = controller();
    DungeonBattlePrepareModel* model = _dungeonBattlePrepareModel;
    if (!c.IsAlive() || model == nullptr) return;
    BattleModes::IBaseBattleSystem* battle =
        _dungeonBattlePrepareSystem ? _dungeonBattlePrepareSystem->BaseBattleSystem : nullptr;
    SetProcessText(c->CheatsProcess, model->MaxCheatsPoint, model->CheatsPoint);
    if (c->BattleCheatsAdapter.IsAlive())
        c->BattleCheatsAdapter->SetItems(ChosenCheatsItems(model->Cheats(), 2, battle));
    // The owned list is reduced by the current choice and by the tab, so a change to either one
    // has to rebuild this grid.
    if (c->UnBattleCheatsAdapter.IsAlive())
        c->UnBattleCheatsAdapter->SetItems(
            UnchosenCheatsItems(model->OwnCheats, model->Cheats(), _currSelectTag, battle));
    if (c->ListAdapter.IsAlive())
        c->ListAdapter->SetItems(battle, PrepareFetterItems(model->Cheats()), {}, true);
}

// The ids are read from the model at the moment of the tap. If the system, the model or the mode
// is null, nothing is recorded but the screen still closes.
void ArtifactDungeonCheatsPrepareView::BackBtnOnclick() {
    // Only this way out records: the mode sends nothing for an unchanged choice.
    if (_dungeonBattlePrepareSystem != nullptr && _dungeonBattlePrepareModel != nullptr)
        if (auto* mode = _dungeonBattlePrepareSystem->DungeonBattleSystem)
            mode->RecordDungeonPrepareCheats(_dungeonBattlePrepareModel->ChosenCheatIds());
    Close();
}

void ArtifactDungeonCheatsPrepareView::CheatsRelationBtnOnclick() {
    auto p = std::make_shared<ArtifactDungeonCheatsRelationViewParam>();
    // May stay null; the relation screen then returns from its OnShow without filling the grid.
    p->BattleSystem = _dungeonBattlePrepareSystem ? _dungeonBattlePrepareSystem->BaseBattleSystem : nullptr;
    OpenPrepareScreen("ArtifactDungeonCheatsRelationView", std::move(p));
}

// A toggle also reports when it turns off, and that call is ignored so that only the newly
// selected tab causes a refresh. The quality is the child index less one: child 0 gives -1, the
// tab for every quality, and child 3 gives 2.
void ArtifactDungeonCheatsPrepareView::OnTag(int index, bool on) {
    if (!on) return;
    _currSelectTag = index - 1;
    RefreshView();
}

}  // namespace App::Runtime::Dungeons
