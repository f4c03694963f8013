/*
 * Runs the purchase confirmation dialog and its reward grid. OnCreate wires the two buttons once,
 * and each OnShow fills the texts, stores the callbacks those buttons will run and hands the
 * merged rewards to the grid. The grid's adapter passes each merged entry to a cell, which looks
 * up the item's row to draw it and again to open its details on a click.
 */
#include "App/Runtime/Common/Views/PurchaseViews.h"

#include <map>

#include "App/Runtime/Common/ItemCfgEx.h"
#include "App/Runtime/Common/ItemManager.h"
#include "App/Runtime/Common/StaticHelper.h"
#include "App/Runtime/Common/Views/ViewHelpers.h"
#include "Oru/Core/UI/UICellOf.h"
#include "Vell/Core/Log.h"

namespace App::Runtime::Common {
namespace {

ORU_REGISTER_LIST(TokenRewardViewGirdAdpter);

}  // namespace

ORU_REGISTER_VIEW(TokenRewardView);

void TokenRewardViewGirdAdpter::Remap(const Vell::RefRemap& remap) {
    Vell::ComponentRegistry::RemapReferences(*this, remap);
}

void TokenRewardViewItemViewsHolder::OnCollected() {
    // The handler reads _id and _special when clicked, so this one listener serves whichever item
    // SetData last put in the cell.
    StaticHelper::BtnAddlistener(Btn, [this] {
        const cfg::Items::ItemCfg* cfg = ItemManager::Instance()->GetItemCfg(_id);
        if (cfg) ItemManager::Instance()->ShowItem(_id, cfg->Type, _special, 1, true);
    });
}

void TokenRewardViewItemViewsHolder::SetData(const cfg::item::Simple& data) {
    _id = data.Id;
    _num = data.Num;
    _special = data.SpecialFuncIds;
    if (CountTxt.IsAlive()) CountTxt->text("X" + StaticHelper::LongFormat(data.Num));
    const cfg::Items::ItemCfg* cfg = ItemManager::Instance()->GetItemCfg(data.Id);
    if (!cfg) return;
    ShowItem(*cfg);
}

// The map holds each id's index in merged, which keeps first-seen order while counts add up: 7 x2,
// 9 x1, 7 x3 becomes 7 x5, 9 x1.
std::vector<std::shared_ptr<const cfg::item::Simple>> TokenRewardView::Merge(
    const std::vector<cfg::item::Simple>& rewards) {
    std::vector<std::shared_ptr<cfg::item::Simple>> merged;
    std::map<std::int32_t, std::size_t> at;
    for (const cfg::item::Simple& r : rewards) {
        auto it = at.find(r.Id);
        if (it == at.end()) {
            const cfg::Items::ItemCfg* cfg = ItemManager::Instance()->GetItemCfg(r.Id);
            // A reward the item table lacks cannot be shown as a cell.
            if (!cfg) {
                Vell::Log::Error("TokenRewardView: no item " + std::to_string(r.Id));
                continue;
            }
            auto entry = std::make_shared<cfg::item::Simple>(cfg);
            entry->Id = r.Id;
            // Starts at zero because the addition below runs for the first occurrence as well as
            // for repeats.
            entry->Num = 0;
            it = at.emplace(r.Id, merged.size()).first;
            merged.push_back(std::move(entry));
        }
        merged[it->second]->Num += r.Num;
    }
    return {merged.begin(), merged.end()};
}

void TokenRewardView::OnCreate() {
    UIView::OnCreate();
    const auto& c = controller();
    if (!c.IsAlive()) return;
    // The callback is looked up at click time, so the one stored by the latest OnShow runs, before
    // the close; an empty one is skipped.
    StaticHelper::BtnAddlistener(c->CancleBtn, Oru::Core::UI::BindWeak(this, [](TokenRewardView& v) {
                                     if (v._cancle) v._cancle();
                                     v.Close();
                                 }));
    StaticHelper::BtnAddlistener(c->CertainBtn, Oru::Core::UI::BindWeak(this, [](TokenRewardView& v) {
                                     if (v._certain) v._certain();
                                     v.Close();
                                 }));
}

void TokenRewardView::OnShow() {
    const auto p = param();
    const auto& c = controller();
    if (!c.IsAlive()) return;
    if (c->Title.IsAlive()) c->Title->text(p->Title);
    if (c->Des.IsAlive()) c->Des->text(p->DesStr);
    if (c->CertainBtnTxt.IsAlive()) c->CertainBtnTxt->text(p->CertainBtnStr);
    // Stored ahead of the early return below, so a dialog without rewards still has working
    // callbacks.
    _cancle = p->CancleCallback;
    _certain = p->CertainCallback;
    const bool rewards = p->ShowReward && !p->ShowReward->empty();
    SetShown(c->GirdAdpter, rewards);
    if (!rewards || !c->GirdAdpter.IsAlive()) return;
    c->GirdAdpter->SetItems(Merge(*p->ShowReward));
}

}  // namespace App::Runtime::Common
