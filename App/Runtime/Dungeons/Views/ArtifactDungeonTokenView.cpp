/*
 * Fills the shared battle pass widget with the token rewards of the artifact dungeon. Creation
 * gathers the rewards of both paid tiers and hands them to InitPassTiers with the token table.
 * Each refresh then rebuilds the nodes from the reward table and the model. Claims go from a node
 * to the system, and the claim, purchase and update events lead back to RefreshView. The embedded
 * widget is closed and destroyed together with this view.
 */
#include "App/Runtime/Dungeons/Views/ArtifactDungeonTokenView.h"

#include <string>
#include <utility>
#include <vector>

#include "App/Config/Gen/TableClasses.h"
#include "App/Runtime/Common/Views/CommonGrowthFundView.h"
#include "App/Runtime/Common/Views/FeatureViewKit.h"
#include "App/Runtime/Dungeons/ArtifactDungeonEvents.h"
#include "App/Runtime/Dungeons/ArtifactDungeonModel.h"
#include "App/Runtime/Dungeons/ArtifactDungeonSystem.h"
#include "Vell/Core/Log.h"

namespace App::Runtime::Dungeons {
namespace {

using namespace Common::ViewKit;
using Common::CopySimple;

}  // namespace

ORU_REGISTER_VIEW(ArtifactDungeonTokenView);

std::vector<Common::CommonBattleTokenData> ArtifactDungeonTokenView::Nodes(
    const ArtifactDungeonModel& model) {
    std::vector<Common::CommonBattleTokenData> out;
    const cfg::Tables* t = Tables();
    if (!t || !t->ArtifactDungeonTokenReward()) return out;
    std::int32_t position = 0;
    for (const auto* r : t->ArtifactDungeonTokenReward()->DataList()) {
        Common::CommonBattleTokenData node;
        // Items, ItemRewardIndex and ItemState run in parallel: free, first paid tier, second paid
        // tier. Changing the order in one means changing it in all three, or a reward would be
        // paired with another tier's index.
        node.Items.push_back(CopySimple(r->UnChargeReward));
        node.Items.push_back(CopySimple(r->ChargeReward32));
        node.Items.push_back(CopySimple(r->ChargeReward64));
        node.ItemRewardIndex = {ArtifactDungeonModel::kFree, ArtifactDungeonModel::kTier1,
                                ArtifactDungeonModel::kTier2};
        for (const std::int32_t index : node.ItemRewardIndex)
            node.ItemState.push_back(model.RewardState(r->ID, index));
        node.ID = r->ID;
        // A running number from 1, not the row's id: ids 10 and 20 would be named 1 and 2.
        node.NodeName = std::to_string(++position);
        // Reaching the mark exactly counts: a CostVitality of 100 against a Vitality of 100 is
        // enough.
        node.IsTarget = model.CostVitality >= r->Vitality;
        // Looks the system up when called and captures nothing, so a node does not depend on this
        // view staying alive.
        node.ReceiveAct = [](std::int32_t id, std::int32_t index) {
            if (ArtifactDungeonSystem* s = SystemOf<ArtifactDungeonSystem>())
                s->ReceiveTokenReward(id, index);
        };
        out.push_back(std::move(node));
    }
    return out;
}

void ArtifactDungeonTokenView::OnCreate() {
    UIView::OnCreate();
    const auto& c = controller();
    if (!c.IsAlive()) {
        Vell::Log::Error("ArtifactDungeonTokenViewController is null");
        return;
    }
    StaticHelper::BtnAddlistener(c->ClosetBtn,
                                 BindWeak(this, [](ArtifactDungeonTokenView& v) { v.Close(); }));
    const auto owner = c->gameObject();
    RegisterUntilDestroyed<ReceiveArtifactDungeonTokenRewardEvent>(
        owner, BindWeak(this, [](ArtifactDungeonTokenView& v, const ReceiveArtifactDungeonTokenRewardEvent&) {
            v.RefreshView();
        }));
    RegisterUntilDestroyed<BuyArtifactDungeonTokonRewardEvent>(
        owner, BindWeak(this, [](ArtifactDungeonTokenView& v, const BuyArtifactDungeonTokonRewardEvent&) {
            v.RefreshView();
        }));
    RegisterUntilDestroyed<UpdateArtifactDungeonTokenDataEvent>(
        owner, BindWeak(this, [](ArtifactDungeonTokenView& v, const UpdateArtifactDungeonTokenDataEvent&) {
            v.RefreshView();
        }));
    // Fetched before the early return below, so OnShow and OnClose can still set the system's flag
    // when the widget or table is missing.
    _artifactDungeonModel = ModelOf<ArtifactDungeonModel>();
    _artifactDungeonSystem = SystemOf<ArtifactDungeonSystem>();
    const cfg::Tables* t = Tables();
    if (!c->CommonBattleTokenView.IsAlive() || !t || !t->ArtifactDungeonToken()) return;
    // One entry per reward row for each paid tier, in table order; the free rewards are left out.
    std::vector<cfg::item::Simple> rewards1, rewards2;
    if (t->ArtifactDungeonTokenReward())
        for (const auto* r : t->ArtifactDungeonTokenReward()->DataList()) {
            rewards1.push_back(CopySimple(r->ChargeReward32));
            rewards2.push_back(CopySimple(r->ChargeReward64));
        }
    Common::InitPassTiers(*c->CommonBattleTokenView, _artifactDungeonSystem, _artifactDungeonModel,
                          t->ArtifactDungeonToken()->DataList(), std::move(rewards1), std::move(rewards2),
                          "ArtifactDungeonTokenView");
}

void ArtifactDungeonTokenView::OnShow() {
    UIView::OnShow();
    RefreshView();
    // Stays true while the view is open; OnClose resets it.
    if (_artifactDungeonSystem) _artifactDungeonSystem->IsTokenView = true;
}

void ArtifactDungeonTokenView::OnClose() {
    UIView::OnClose();
    if (_artifactDungeonSystem) _artifactDungeonSystem->IsTokenView = false;
    if (const auto& c = controller(); c.IsAlive() && c->CommonBattleTokenView.IsAlive())
        c->CommonBattleTokenView->Close();
}

void ArtifactDungeonTokenView::OnDestroy() {
    UIView::OnDestroy();
    if (const auto& c = controller(); c.IsAlive() && c->CommonBattleTokenView.IsAlive())
        c->CommonBattleTokenView->Destroy();
}

void ArtifactDungeonTokenView::RefreshView() {
    const auto& c = controller();
    if (!c.IsAlive() || !c->CommonBattleTokenView.IsAlive() || !_artifactDungeonModel) return;
    // The nodes are rebuilt in full, since one purchase can change the state of many rewards.
    c->CommonBattleTokenView->RefreshView(Nodes(*_artifactDungeonModel));
}

}  // namespace App::Runtime::Dungeons
