/*
 * Fills a read-only battle cheats grid with the cheats of the battle system handed over in the
 * view's param. OnCreate wires the close button alone; OnShow does the filling.
 */
#include "App/Runtime/Dungeons/Views/ArtifactDungeonCheatsRelationView.h"

#include "App/Runtime/BattleModes/DungeonBattlePrepareModel.h"
#include "App/Runtime/Common/Views/FeatureViewKit.h"

namespace App::Runtime::Dungeons {
namespace {
using namespace Common::ViewKit;
}  // namespace

// CheatsRelationBtnOnclick opens this screen by the same name as a string, so a rename must change
// both.
ORU_REGISTER_VIEW(ArtifactDungeonCheatsRelationView);

void ArtifactDungeonCheatsRelationView::OnCreate() {
    UIView::OnCreate();
    const auto& c = controller();
    if (!c.IsAlive()) return;
    StaticHelper::BtnAddlistener(c->CloseBtn,
                                 BindWeak(this, [](ArtifactDungeonCheatsRelationView& v) { v.Close(); }));
}

void ArtifactDungeonCheatsRelationView::OnShow() {
    const auto p = param();
    // Read again on each show, so an earlier opening's system is not reused.
    _battleSystem = p ? p->BattleSystem : nullptr;
    const auto& c = controller();
    const auto* model = ModelOf<BattleModes::DungeonBattlePrepareModel>();
    if (!c.IsAlive() || !c->BattleCheatsGrid.IsAlive() || _battleSystem == nullptr) return;
    // The number of owned cheats, or 0 without a model.
    const auto limit = model ? static_cast<std::int64_t>(model->OwnCheats.size()) : 0;
    c->BattleCheatsGrid->RefreshCheats(_battleSystem, _battleSystem->GetCheats(), limit, {}, {});
}

}  // namespace App::Runtime::Dungeons
