#include "App/Runtime/Common/Views/PurchaseViews.h"

#include <map>

#include "App/Runtime/Common/ItemCfgEx.h"
#include "App/Runtime/Common/ItemManager.h"
#include "App/Runtime/Common/StaticHelper.h"
#include "App/Runtime/Common/Views/ViewHelpers.h"
#include "Vell/Core/Log.h"

namespace App::Runtime::Common {
namespace {

const bool registered = [] {
    RegisterRecyclingList<TokenRewardViewGirdAdpter>("TokenRewardViewGirdAdpter");
    return true;
}();

}  // namespace

ORU_REGISTER_VIEW(TokenRewardView);

void TokenRewardViewGirdAdpter::Remap(const Vell::RefRemap& remap) {
    (void)registered;
    Vell::ComponentRegistry::RemapReferences(*this, remap);
}

void TokenRewardViewItemViewsHolder::CollectViews() {
    Btn = GetComponentAtPath<Vell::Button>("Views");
    IconQuatilyBG = GetComponentAtPath<Vell::Image>("Views/IconQuatilyBG");
    Icon = GetComponentAtPath<Vell::Image>("Views/Icon");
    CountTxt = GetComponentAtPath<Vell::UI::Text>("Views/CountTxt");
    SSRSpine = GetComponentAtPath<Vell::GameObject>("Views/SSRSpine");
    URSpine = GetComponentAtPath<Vell::GameObject>("Views/URSpine");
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
    ItemCfgEx::SetItemCubeBgKyeSprite(*cfg, IconQuatilyBG);
    ItemCfgEx::SetItemIconSprite(*cfg, Icon);
    SetShown(SSRSpine, cfg->Quality == cfg::TypeQuality::SSR);
    SetShown(URSpine, static_cast<int>(cfg->Quality) > static_cast<int>(cfg::TypeQuality::SSR));
}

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
    const std::weak_ptr<Oru::Core::UI::UIView> weak = weak_from_this();
    StaticHelper::BtnAddlistener(c->CancleBtn, [weak] {
        auto self = std::dynamic_pointer_cast<TokenRewardView>(weak.lock());
        if (!self) return;
        if (self->_cancle) self->_cancle();
        self->Close();
    });
    StaticHelper::BtnAddlistener(c->CertainBtn, [weak] {
        auto self = std::dynamic_pointer_cast<TokenRewardView>(weak.lock());
        if (!self) return;
        if (self->_certain) self->_certain();
        self->Close();
    });
}

void TokenRewardView::OnShow() {
    const auto p = param();
    const auto& c = controller();
    if (!c.IsAlive()) return;
    if (c->Title.IsAlive()) c->Title->text(p->Title);
    if (c->Des.IsAlive()) c->Des->text(p->DesStr);
    if (c->CertainBtnTxt.IsAlive()) c->CertainBtnTxt->text(p->CertainBtnStr);
    _cancle = p->CancleCallback;
    _certain = p->CertainCallback;
    const bool rewards = p->ShowReward && !p->ShowReward->empty();
    SetShown(c->GirdAdpter, rewards);
    if (!rewards || !c->GirdAdpter.IsAlive()) return;
    c->GirdAdpter->SetItems(Merge(*p->ShowReward));
}

}  // namespace App::Runtime::Common
