/*
 * Shows the recharge rebate activity and lets the player claim its reward. OnCreate finds the
 * model and system, binds the buttons and writes the rule text once, as that comes from config
 * alone. Refresh draws what can change: the window, the amount recharged, which button is shown
 * and the two reward cells. It runs on each show and again when the reward event arrives, so a
 * claim is not drawn until that event. The activity is addressed as index 0 throughout.
 */
#include "App/Runtime/Commerce/Views/RechargeRebatesView.h"

#include <string>

#include "App/Config/ConfigManager.h"
#include "App/Config/Gen/TableClasses.h"
#include "App/Config/Rules/GiftRules.h"
#include "App/Runtime/Commerce/RechargeRebatesModel.h"
#include "App/Runtime/Commerce/RechargeRebatesSystem.h"
#include "App/Runtime/Common/ItemCfgEx.h"
#include "App/Runtime/Common/ItemManager.h"
#include "App/Runtime/Common/Queries/RebateQueries.h"
#include "App/Runtime/Common/Views/FeatureViewKit.h"
#include "Oru/Core/UI/UIViewRegistry.h"
#include "Vell/Core/Log.h"
#include "Vell/UI/Image.h"

namespace App::Runtime::Commerce {
namespace {

using namespace Common::ViewKit;

// The two items the rebate is shown in: sticks, then treasure tokens.
constexpr std::int32_t kShownItems[] = {100004, 100019};

// Null when the tables, the item table or the row is missing; Refresh skips the cell then.
const cfg::Items::ItemCfg* ItemRow(std::int32_t id) {
    const auto tables = Oru::App::Config::ConfigManager::Tables();
    return tables && tables->Item() ? tables->Item()->GetOrDefault(id) : nullptr;
}

}  // namespace

ORU_REGISTER_VIEW(RechargeRebatesView);

void RechargeRebatesView::OnCreate() {
    UIView::OnCreate();
    // Looked up before the controller check. Either pointer can be null, so each use tests it
    // again.
    _model = ModelOf<RechargeRebatesModel>();
    _system = SystemOf<RechargeRebatesSystem>();
    const auto& c = controller();
    if (!c.IsAlive()) return;
    StaticHelper::BtnAddlistener(c->CloseBtn, BindWeak(this, [](RechargeRebatesView& v) { v.Close(); }));
    // This button takes the place of ReceiveBtn when there is nothing to claim, so it only closes
    // the view.
    StaticHelper::BtnAddlistener(c->CertaionBtn, BindWeak(this, [](RechargeRebatesView& v) { v.Close(); }));
    // The click only asks the system for the reward. The view stays open and is redrawn by the
    // event registered below.
    StaticHelper::BtnAddlistener(c->ReceiveBtn, BindWeak(this, [](RechargeRebatesView& v) {
                                     if (v._system) v._system->ReceiveReward(0);
                                 }));
    RegisterUntilDestroyed<Common::ReceiveRechargeRebatesRewardEvent>(
        c->gameObject(),
        BindWeak(this, [](RechargeRebatesView& v, const Common::ReceiveRechargeRebatesRewardEvent&) {
            v.Refresh();
        }));
    WriteRules();
}

void RechargeRebatesView::OnShow() {
    UIView::OnShow();
    Refresh();
}

void RechargeRebatesView::WriteRules() {
    const auto& c = controller();
    const auto tables = Oru::App::Config::ConfigManager::Tables();
    // The rule text is left untouched if either the place to write it or the config is missing.
    if (!c.IsAlive() || !c->ContentRoot.IsAlive() || !tables || !tables->Vertical()) return;
    const std::string rule(tables->Vertical()->RechargeRebatesRule());
    // Every "\n" starts a line, empty lines included.
    std::vector<std::string> lines(1);
    // The text "a\n\nb" gives the three lines "a", "" and "b". An empty rule still gives one empty
    // line, because the vector starts with one element.
    for (const char ch : rule) {
        if (ch == '\n')
            lines.emplace_back();
        else
            lines.back() += ch;
    }
    const Vell::Ref<Vell::Transform> root = c->ContentRoot->transform();
    StaticHelper::SetTranChild(root, static_cast<std::int32_t>(lines.size()));
    // Bounded by both counts, so neither a missing child nor a missing line is indexed if the
    // child count differs from the request.
    for (int i = 0; i < root->childCount() && i < static_cast<int>(lines.size()); ++i)
        SetText(root->GetChild(i)->gameObject()->GetComponentInChildren<Vell::UI::Text>(true), lines[i]);
}

void RechargeRebatesView::Refresh() {
    const auto& c = controller();
    if (!c.IsAlive() || _model == nullptr) return;
    // Without a config row the duration text keeps its present content.
    if (const cfg::RechargeRebatesCfg* row = RechargeRebatesModel::Cfg(0))
        SetText(c->ActivityDuration, cfg::Rules::RebateWindowText(*row));
    SetText(c->RechargeText, std::to_string(_model->GetRechargeCount(0)) + "元");
    // Both the activity's state and its config must allow the claim. The buttons are shown from
    // this one value and its negation, so exactly one of them is visible.
    const bool claim = _model->ActivityIsCanReceive(0) && _model->IsCanReceiveToCfg(0);
    SetShown(c->ReceiveBtn, claim);
    SetShown(c->CertaionBtn, !claim);
    // The texts and buttons above are already up to date at this point; only the reward cells need
    // this node.
    if (!c->RewardsRoot.IsAlive()) return;
    const Vell::Ref<Vell::Transform> root = c->RewardsRoot->transform();
    StaticHelper::SetTranChild(root, 2);
    // Two is the length of kShownItems, which is indexed by i, so the numbers must change
    // together.
    for (int i = 0; i < root->childCount() && i < 2; ++i) {
        const Vell::Ref<Vell::Transform> child = root->GetChild(i);
        const cfg::Items::ItemCfg* item = ItemRow(kShownItems[i]);
        // The error is logged and this cell keeps its old look, while the other one is still
        // drawn.
        if (item == nullptr) {
            Vell::Log::Error("recharge rebates: no item " + std::to_string(kShownItems[i]) +
                             " to show the rebate in");
            continue;
        }
        const Vell::Ref<Vell::Transform> bg = child->Find("bg");
        const Vell::Ref<Vell::Transform> icon = child->Find("icon");
        const Vell::Ref<Vell::Transform> count = child->Find("count");
        if (bg.IsAlive())
            Common::ItemCfgEx::SetItemCubeBgKyeSprite(*item, bg->gameObject()->GetComponent<Vell::Image>());
        if (icon.IsAlive())
            Common::ItemCfgEx::SetItemIconSprite(*item, icon->gameObject()->GetComponent<Vell::Image>());
        // The count is asked for by the item's Type, not its ID. With no system it is formatted
        // from 0.
        if (count.IsAlive())
            SetText(
                count->gameObject()->GetComponent<Vell::UI::Text>(),
                "X" + StaticHelper::LongFormat(_system ? _system->GetRechargeRewardCount(item->Type) : 0));
        // Copied out so that the click handler holds two plain numbers and no pointer into the
        // item table.
        const std::int32_t id = item->ID;
        const std::int32_t type = item->Type;
        StaticHelper::BtnAddlistener(child->gameObject()->GetComponent<Vell::Button>(), [id, type] {
            Common::ItemManager::Instance()->ShowItem(id, type, {}, 1, true);
        });
    }
}

}  // namespace App::Runtime::Commerce
