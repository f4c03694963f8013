/*
 * Lists the fast battle rewards by floor and marks the floors already passed. OnShow gives the
 * config rows to the list adapter, and UpdateFastReward fills one list row from one config row,
 * with a child cell per reward item. Item details are looked up through the item manager, once for
 * drawing and again on a tap.
 */
#include "App/Runtime/Dungeons/Views/GodWarDungeonFastRewardView.h"

#include <string>
#include <vector>

#include "App/Config/Gen/TableClasses.h"
#include "App/Runtime/Common/ItemCfgEx.h"
#include "App/Runtime/Common/ItemManager.h"
#include "App/Runtime/Common/Views/FeatureViewKit.h"
#include "App/Runtime/Dungeons/GodWarDungeonSystem.h"
#include "Vell/Lang/StringFormat.h"
#include "Vell/UI/Image.h"

namespace App::Runtime::Dungeons {
namespace {

using namespace Common::ViewKit;
using Common::ItemManager;

ORU_REGISTER_LIST(FastBattleRewardListAdapter);

}  // namespace

ORU_REGISTER_VIEW(GodWarDungeonFastRewardView);

void FastBattleRewardListAdapter::Remap(const Vell::RefRemap& remap) {
    Vell::ComponentRegistry::RemapReferences(*this, remap);
}

void FastRewardListItemViewsHolder::UpdateFastReward(const cfg::GodWarFastBattleRewardCfg& r) {
    const GodWarDungeonSystem* s = SystemOf<GodWarDungeonSystem>();
    // A highest level of 10 marks sections 10 and below; without the system no section is marked.
    SetShown(Arrive, s && s->GetPassHighestLevel() >= r.Section);
    SetText(Desc, Vell::Lang::StringFormat::Format("通关第{0}层", r.Section));
    if (!Rewards.IsAlive()) return;
    StaticHelper::SetTranChild(Rewards, static_cast<std::int32_t>(r.Reward.size()));
    // The loop also checks the actual child count, so GetChild is never asked for a cell that is
    // not there.
    for (std::size_t i = 0; i < r.Reward.size() && static_cast<int>(i) < Rewards->childCount(); ++i) {
        const auto cell = Rewards->GetChild(static_cast<int>(i));
        const cfg::item::Simple& item = r.Reward[i];
        const cfg::Items::ItemCfg* row = ItemManager::Instance()->GetItemCfg(item.Id);
        const auto button = cell->gameObject()->GetComponent<Vell::Button>();
        if (row) {
            Common::ItemCfgEx::SetItemCubeBgKyeSprite(*row, cell->gameObject()->GetComponent<Vell::Image>());
            if (const auto icon = ChildObject(cell, "Icon"); icon.IsSet())
                Common::ItemCfgEx::SetItemIconSprite(*row, icon->GetComponent<Vell::Image>());
        }
        if (const auto num = ChildObject(cell, "Num"); num.IsSet())
            SetText(num->GetComponent<Vell::UI::Text>(), "X" + StaticHelper::LongFormat(item.Num));
        const int quality = row ? static_cast<int>(row->Quality) : 0;
        // SSR is matched exactly and the second mark takes anything above it, so the two are never
        // shown together.
        SetShown(ChildObject(cell, "SSR"), quality == static_cast<int>(cfg::TypeQuality::SSR));
        SetShown(ChildObject(cell, "UR"), quality > static_cast<int>(cfg::TypeQuality::SSR));
        // The listener takes a copy of the id and looks the item up on each tap, so it holds no
        // reference into the reward list.
        const std::int32_t id = item.Id;
        StaticHelper::BtnAddlistener(button, [id] {
            const cfg::Items::ItemCfg* found = ItemManager::Instance()->GetItemCfg(id);
            if (found)
                ItemManager::Instance()->ShowItem(id, static_cast<std::int32_t>(found->Type), {}, 1, true);
        });
    }
}

void GodWarDungeonFastRewardView::OnCreate() {
    UIView::OnCreate();
    const auto& c = controller();
    if (c.IsAlive())
        StaticHelper::BtnAddlistener(c->ConfirmBtn,
                                     BindWeak(this, [](GodWarDungeonFastRewardView& v) { v.Close(); }));
}

void GodWarDungeonFastRewardView::OnShow() {
    UIView::OnShow();
    const auto& c = controller();
    const cfg::Tables* t = Tables();
    if (!c.IsAlive() || !c->RewardListAdapter.IsAlive()) return;
    std::vector<const cfg::GodWarFastBattleRewardCfg*> rows;
    if (t && t->GodWarFastBattleReward())
        for (const auto* row : t->GodWarFastBattleReward()->DataList()) rows.push_back(row);
    // Called even when the table is missing, so the list is then set to no rows.
    c->RewardListAdapter->SetItems(std::move(rows));
}

}  // namespace App::Runtime::Dungeons
