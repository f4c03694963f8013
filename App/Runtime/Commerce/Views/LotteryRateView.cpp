/*
 * Shows the draw rates of the chest pools, in one of two layouts chosen by the pool type in the
 * view's parameter. Cheats and pet pools fill a recycled list with one row per level and pool id,
 * and each row looks up its pool and marks the one the player currently draws from. The equipment
 * pool has a fixed block of three rates and a list of the chapters that unlock each step. Both
 * layouts turn weights into text through RateText.
 */
#include "App/Runtime/Commerce/Views/LotteryRateView.h"

#include "App/Config/Gen/TableClasses.h"
#include "App/Runtime/Commerce/PrivilegeModel.h"
#include "App/Runtime/Commerce/ShopSystem.h"
#include "App/Runtime/Common/Queries/CommerceQueries.h"
#include "App/Runtime/Common/Views/FeatureViewKit.h"
#include "Oru/Core/Extensions/ColorExtension.h"
#include "Vell/Lang/MathRound.h"
#include "Vell/Lang/NumberFormat.h"
#include "Vell/Lang/StringFormat.h"
#include "Vell/UI/LayoutGroup.h"

namespace App::Runtime::Commerce {

using namespace Common::ViewKit;

ORU_REGISTER_VIEW(LotteryRateView);
ORU_REGISTER_LIST(LotteryRateListAdapter);

namespace {

// The quality of the item a reward pool draws; none when the data leave it out.
std::optional<cfg::TypeQuality> QualityOf(const cfg::item::RewardInPools& entry) {
    const auto* pool = entry.Pools.ID_Ref;
    if (!pool || !pool->ItemID_Ref) return std::nullopt;
    return pool->ItemID_Ref->Quality;
}

// Null when the tables are not loaded or the id is unknown; both callers handle that.
const cfg::Shop::CardPoolCfg* PoolOf(std::int32_t id) {
    const cfg::Tables* t = Tables();
    return t && t->CardPool() ? t->CardPool()->GetOrDefault(id) : nullptr;
}

}  // namespace

std::string LotteryRateView::GetTitleByCardPoolType(cfg::CardPoolType type) {
    switch (type) {
        case cfg::CardPoolType::EquipPool:
            return "装备宝箱概率";
        case cfg::CardPoolType::CheatsPool:
            return "心法宝箱概率";
        case cfg::CardPoolType::PetPool:
            return "宠物宝箱概率";
    }
    // Reached for a pool type without a case above, which gives an empty title.
    return {};
}

std::string LotteryRateView::RateText(float weight) {
    // The percentage is taken in single precision, as the weight is stored, then rounded with ties to even.
    const float percent = weight * 100.0f;
    // A weight of 0.125 becomes 12.5 and is shown with a percent sign. A percentage of exactly
    // 0.125 lies halfway between two steps and rounds to 0.12, the even neighbour.
    const double rate = Vell::Lang::Math::Round(static_cast<double>(percent), 2);
    return Vell::Lang::NumberFormat::ToString(rate) + "%";
}

void LotteryRateListItemViewsHolder::UpdateRateInfo(const std::pair<std::int32_t, std::int32_t>& info) {
    const auto [level, poolId] = info;
    const cfg::Shop::CardPoolCfg* pool = PoolOf(poolId);
    if (!pool) {
        Vell::Log::Error("LotteryRateView: no card pool " + std::to_string(poolId));
        return;
    }
    // The pool the player's privilege row names for this kind.
    const auto* privilege = ModelOf<PrivilegeModel>();
    const cfg::Shop::PrivilegeCfg* row = privilege ? privilege->CurPrivilegeCfg() : nullptr;
    // Stays at -1 when there is no privilege model or row, so a pool with any other id is not
    // marked as current. Otherwise the pool's own type picks the column, and a type that is
    // neither equipment nor cheats reads the pet column.
    std::int32_t currentPool = -1;
    if (row != nullptr)
        currentPool = pool->Type == cfg::CardPoolType::EquipPool    ? row->EquipBoxPool
                      : pool->Type == cfg::CardPoolType::CheatsPool ? row->CheatsBoxPool
                                                                    : row->PetBoxPool;
    const bool isCurrent = poolId == currentPool;
    const Vell::Color color =
        Oru::Core::Extensions::ColorExtension::TryParseHtmlString(isCurrent ? "#84E13F" : "#FFFFFF")
            .value_or(Vell::Color{1, 1, 1, 1});
    // The level label is hidden for an equipment pool, but its text and colour are still set, so a
    // reused row carries no stale label.
    const bool levelShown =
        pool->Type == cfg::CardPoolType::CheatsPool || pool->Type == cfg::CardPoolType::PetPool;
    if (VipLevel.IsAlive()) {
        SetShown(VipLevel->gameObject(), levelShown);
        VipLevel->text(Vell::Lang::StringFormat::Format("VIP{0}", level));
        VipLevel->color(color);
    }
    SetShown(AlreadyOpen, isCurrent);
    // The order matters: a quality's numeric value is the index into this array, so 0 is NRate, 2
    // is SRRate and 4 is URRate.
    const Vell::Ref<Vell::UI::Text> rates[] = {NRate, RRate, SRRate, SSRRate, URRate};
    // All rate blocks are hidden first because rows are recycled; otherwise a quality shown for
    // the previous pool would stay visible in a pool that lacks it. The parent is switched rather
    // than the text, so whatever sits beside the number goes with it.
    for (const auto& rate : rates)
        if (rate.IsAlive() && rate->transform()->parent().IsSet())
            SetShown(rate->transform()->parent()->gameObject(), false);
    for (const auto& entry : pool->ItemPools) {
        const auto quality = QualityOf(entry);
        if (!quality) continue;
        const auto q = static_cast<std::int32_t>(*quality);
        // Guards the array access below: a quality outside 0 to 4 has no label and its entry is
        // skipped.
        if (q < 0 || q > 4) continue;
        const auto& text = rates[q];
        if (!text.IsAlive()) continue;
        // If two entries share a quality, the later one overwrites the earlier; the rates are not
        // added up.
        text->text(LotteryRateView::RateText(entry.Pools.Weight));
        text->color(color);
        if (text->transform()->parent().IsSet()) SetShown(text->transform()->parent()->gameObject(), true);
    }
    // Done last, once it is settled which blocks are visible, so the layout is rebuilt for the
    // final set.
    if (RatesRect.IsAlive()) Vell::LayoutRebuilder::ForceRebuildLayoutImmediate(*RatesRect);
}

void LotteryRateListAdapter::UpdateViewsHolder(LotteryRateListItemViewsHolder& holder,
                                               const std::pair<std::int32_t, std::int32_t>& item) {
    holder.UpdateRateInfo(item);
}

void LotteryRateListAdapter::Remap(const Vell::RefRemap& remap) {
    Vell::ComponentRegistry::RemapReferences(*this, remap);
}

void LotteryRateView::OnCreate() {
    UIView::OnCreate();
    const auto& c = controller();
    if (c.IsAlive())
        StaticHelper::BtnAddlistener(c->ConfirmBtn, BindWeak(this, [](LotteryRateView& v) { v.Close(); }));
}

void LotteryRateView::OnShow() {
    UIView::OnShow();
    const auto& c = controller();
    const auto p = param();
    if (!c.IsAlive() || !p) return;
    SetText(c->Title, GetTitleByCardPoolType(p->CardPoolType));
    const bool equip = p->CardPoolType == cfg::CardPoolType::EquipPool;
    const bool listed =
        p->CardPoolType == cfg::CardPoolType::CheatsPool || p->CardPoolType == cfg::CardPoolType::PetPool;
    // Both layouts are switched on every show, so opening the view for another pool type does not
    // leave the earlier layout on screen.
    if (c->LotteryRateListAdapter.IsAlive()) SetShown(c->LotteryRateListAdapter->gameObject(), listed);
    SetShown(c->EquipContentTrans, equip);
    if (equip) return ShowEquip();
    const auto* shop = SystemOf<ShopSystem>();
    std::vector<std::pair<std::int32_t, std::int32_t>> rows;
    if (shop)
        for (const auto& [level, pool] : shop->GetAllCardPoolCfgByType(p->CardPoolType))
            rows.emplace_back(level, pool);
    // Without the shop system the rows are empty, which clears the list instead of leaving old
    // rows in it.
    if (c->LotteryRateListAdapter.IsAlive()) c->LotteryRateListAdapter->SetItems(std::move(rows));
}

// Relies on OnShow having checked that the controller is alive, since its widgets are read here
// without another check.
void LotteryRateView::ShowEquip() {
    const auto& c = controller();
    const auto* shop = SystemOf<ShopSystem>();
    if (!shop) return;
    const auto pools = shop->GetAllCardPoolCfgByType(cfg::CardPoolType::EquipPool);
    // Only the first equipment pool is used, whatever its level; with no pools the three rates are
    // blanked.
    const cfg::Shop::CardPoolCfg* pool = pools.empty() ? nullptr : PoolOf(pools.begin()->second);
    // By position: the equipment pool lists its R, SR and SSR entries in that order.
    const Vell::Ref<Vell::UI::Text> rates[] = {c->EquipRRate, c->EquipSRRate, c->EquipSSRRate};
    for (std::size_t i = 0; i < std::size(rates); ++i)
        SetText(rates[i], pool && i < pool->ItemPools.size() ? RateText(pool->ItemPools[i].Pools.Weight)
                                                             : std::string());
    const auto steps = shop->GetChapterEquipStepInfos();
    // Falls back to step 0 when the hook is not set, so only a row for step 0 could then be
    // marked.
    const std::int32_t current = shop->Hooks.ShopEquipStep ? shop->Hooks.ShopEquipStep() : 0;
    // The child count is matched to the steps before the loop, which then fills the children by
    // position.
    StaticHelper::SetTranChild(c->EquipDescContent, static_cast<std::int32_t>(steps.size()));
    if (!c->EquipDescContent.IsAlive()) return;
    std::size_t i = 0;
    for (const auto& [step, chapter] : steps) {
        if (i >= static_cast<std::size_t>(c->EquipDescContent->childCount())) break;
        const Vell::Ref<Vell::Transform> row = c->EquipDescContent->GetChild(static_cast<int>(i++));
        SetShown(ChildObject(row, "Curr"), step == current);
        // The chapter fills the first placeholder and the step the second, the reverse of the
        // pair's order: step 3 with chapter 5 names chapter 5 and a tier 3 chest.
        SetText(ChildAs<Vell::UI::Text>(row, "Desc"),
                Vell::Lang::StringFormat::Format("通关精英第{0}章：解锁<color=#84DE43>{1}阶装备宝箱</color>",
                                                 chapter, step));
    }
}

}  // namespace App::Runtime::Commerce
