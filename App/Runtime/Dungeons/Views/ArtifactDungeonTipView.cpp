/*
 * Wires the two buttons of the confirmation dialog and takes the action to confirm from the
 * parameters.
 */
#include "App/Runtime/Dungeons/Views/ArtifactDungeonTipView.h"

#include "App/Runtime/Common/Views/FeatureViewKit.h"

namespace App::Runtime::Dungeons {
namespace {
using namespace Common::ViewKit;
}  // namespace

ORU_REGISTER_VIEW(ArtifactDungeonTipView);

void ArtifactDungeonTipView::OnCreate() {
    UIView::OnCreate();
    const auto& c = controller();
    if (!c.IsAlive()) return;
    StaticHelper::BtnAddlistener(c->CancleBtn, BindWeak(this, [](ArtifactDungeonTipView& v) { v.Close(); }));
    StaticHelper::BtnAddlistener(c->CertainBtn, BindWeak(this, [](ArtifactDungeonTipView& v) {
                                     // The action runs before Close, and an empty one is skipped,
                                     // so the dialog closes either way.
                                     if (v.BattleAct) v.BattleAct();
                                     v.Close();
                                 }));
}

void ArtifactDungeonTipView::OnShow() {
    const auto p = param();
    // Set afresh on each show; missing parameters clear it, so an earlier action cannot run again.
    BattleAct = p ? p->BattleAct : nullptr;
}

}  // namespace App::Runtime::Dungeons
