/*
 * Turns the pass table and the model's progress into nodes for the shared battle pass view.
 * OnCreate subscribes to the arena events, gives the shared view its paid tiers and starts the
 * activation; after that OnShow and those events lead to RefreshView, which rebuilds the nodes in
 * full. A claim goes through a node's ReceiveAct to the system, and the event for the received
 * reward redraws the screen.
 */
#include "App/Runtime/Arena/Views/ArenaTokenView.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "App/Config/Gen/TableClasses.h"
#include "App/Runtime/Arena/ArenaEvents.h"
#include "App/Runtime/Arena/ArenaModel.h"
#include "App/Runtime/Arena/ArenaSystem.h"
#include "App/Runtime/Common/Views/CommonGrowthFundView.h"
#include "App/Runtime/Common/Views/FeatureViewKit.h"
#include "Vell/Core/Log.h"

namespace App::Runtime::Arena {
namespace {

using namespace Common::ViewKit;
using Common::CopySimple;

}  // namespace

// ArenaView opens this screen with the string "ArenaTokenView", so a rename has to reach that call
// as well.
ORU_REGISTER_VIEW(ArenaTokenView);

std::vector<Common::CommonBattleTokenData> ArenaTokenView::Nodes(const ArenaModel& model) {
    std::vector<Common::CommonBattleTokenData> out;
    const cfg::Tables* t = Tables();
    if (!t || !t->ArenaTokenReward()) return out;
    std::int32_t position = 0;
    for (const auto* r : t->ArenaTokenReward()->DataList()) {
        Common::CommonBattleTokenData node;
        node.Items.push_back(CopySimple(r->UnChargeReward));
        node.Items.push_back(CopySimple(r->ChargeReward1));
        node.Items.push_back(CopySimple(r->ChargeReward2));
        // The indexes follow the push order above: 0 is the uncharged reward, 1 and 2 the charged
        // ones. RewardState and ReceiveAct use the same numbers, so reordering the pushes alone
        // would show and claim the wrong reward.
        node.ItemRewardIndex = {0, 1, 2};
        for (const std::int32_t index : node.ItemRewardIndex)
            node.ItemState.push_back(model.RewardState(r->ID, index));
        node.ID = r->ID;
        // Shows the place in the table, counted from 1, not the row's ID: a first row with ID 101
        // reads "1".
        node.NodeName = std::to_string(++position);
        // Reaching the count is enough: with BattleCount 10, 9 challenges give false and 10 give
        // true.
        node.IsTarget = model.TokenChallengeCount >= r->BattleCount;
        // Captures nothing and looks up the system at the tap, so a node may outlive the view that
        // asked for it.
        node.ReceiveAct = [](std::int32_t id, std::int32_t index) {
            if (ArenaSystem* s = SystemOf<ArenaSystem>()) s->ReceiveTokenReward(id, index);
        };
        out.push_back(std::move(node));
    }
    return out;
}

void ArenaTokenView::OnCreate() {
    UIView::OnCreate();
    const auto& c = controller();
    if (!c.IsAlive()) {
        Vell::Log::Error("ArenaTokenViewController is null");
        return;
    }
    StaticHelper::BtnAddlistener(c->ClosetBtn, BindWeak(this, [](ArenaTokenView& v) { v.Close(); }));
    const auto owner = c->gameObject();
    // Tied to the controller's object, so the subscriptions end with it.
    RegisterUntilDestroyed<ReceiveArenaTokenRewardEvent>(
        owner,
        BindWeak(this, [](ArenaTokenView& v, const ReceiveArenaTokenRewardEvent&) { v.RefreshView(); }));
    RegisterUntilDestroyed<BuyArenaTokenResponseEvent>(
        owner, BindWeak(this, [](ArenaTokenView& v, const BuyArenaTokenResponseEvent&) { v.RefreshView(); }));
    RegisterUntilDestroyed<UpdateArenaNewDayDataEvent>(
        owner, BindWeak(this, [](ArenaTokenView& v, const UpdateArenaNewDayDataEvent&) { v.RefreshView(); }));
    _arenaModel = ModelOf<ArenaModel>();
    _arenaSystem = SystemOf<ArenaSystem>();
    const cfg::Tables* t = Tables();
    if (c->CommonBattleTokenView.IsAlive() && t && t->ArenaToken()) {
        std::vector<cfg::item::Simple> rewards1, rewards2;
        // Walks the rows in the same order as Nodes, so reward lists and nodes line up; without
        // the reward table both lists stay empty.
        if (t->ArenaTokenReward())
            for (const auto* r : t->ArenaTokenReward()->DataList()) {
                rewards1.push_back(CopySimple(r->ChargeReward1));
                rewards2.push_back(CopySimple(r->ChargeReward2));
            }
        Common::InitPassTiers(*c->CommonBattleTokenView, _arenaSystem, _arenaModel,
                              t->ArenaToken()->DataList(), std::move(rewards1), std::move(rewards2),
                              "ArenaTokenView");
    }
    // The system outlives the screen: the activation finishes even when the screen is closed first.
    if (_arenaSystem) _arenaSystem->ActiveArenaToken().Forget();
}

void ArenaTokenView::OnShow() {
    UIView::OnShow();
    RefreshView();
}

// OnClose and OnDestroy each pass their step on to the nested view after the base has run, if the
// widget is still alive.
void ArenaTokenView::OnClose() {
    UIView::OnClose();
    if (const auto& c = controller(); c.IsAlive() && c->CommonBattleTokenView.IsAlive())
        c->CommonBattleTokenView->Close();
}

void ArenaTokenView::OnDestroy() {
    UIView::OnDestroy();
    if (const auto& c = controller(); c.IsAlive() && c->CommonBattleTokenView.IsAlive())
        c->CommonBattleTokenView->Destroy();
}

void ArenaTokenView::RefreshView() {
    const auto& c = controller();
    // An event can arrive while the widget or the model is absent; then nothing is drawn.
    if (!c.IsAlive() || !c->CommonBattleTokenView.IsAlive() || !_arenaModel) return;
    c->CommonBattleTokenView->RefreshView(Nodes(*_arenaModel));
}

}  // namespace App::Runtime::Arena
