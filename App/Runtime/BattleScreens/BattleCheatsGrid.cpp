/*
 * Turns a battle's cheat records into grid cells, fetter rows and two totals. RefreshCheats
 * filters and sorts the records, tallies fetters from the cells that remain, and hands both lists
 * to their adapters, which fill holders one item at a time. Each adapter remembers the ids to
 * light, the effect objects it lit and a start time, and its Update switches the effects off once
 * the highlight time has passed. A cell click returns to the grid through the model's callback,
 * while a row click opens its popup directly; both need a ready battle unless the block is forced
 * open.
 */
#include "App/Runtime/BattleScreens/BattleCheatsGrid.h"

#include <algorithm>

#include "App/Runtime/BattleScreens/BattleScreenHelpers.h"
#include "App/Runtime/Common/ItemCfgEx.h"
#include "App/Runtime/Common/StaticHelper.h"
#include "App/Runtime/Common/Views/ViewHelpers.h"
#include "Oru/Core/UI/UICellOf.h"
#include "Vell/Core/Time.h"

namespace App::Runtime::BattleScreens {
namespace {

ORU_REGISTER_LIST(BattleCheatsItemGridAdapter);
ORU_REGISTER_LIST(BattleFetterListAdapter);
ORU_REGISTER_COMPONENT(BattleCheatsGrid, .Field("IsForceOpen", &BattleCheatsGrid::IsForceOpen));

bool Contains(const std::vector<int>& ids, int id) {
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}

void SetFetterIcon(const Vell::Ref<Vell::Image>& image, const cfg::Cheatsment::CheatsFetterCfg* fetter) {
    if (fetter != nullptr)
        StaticHelper::SetImageSpriteByRes(image, std::string(fetter->AltasName), std::string(fetter->Icon));
}

// Emptying the list after hiding means a later pass touches only effects lit since then.
void HideAll(std::vector<Vell::Ref<Vell::GameObject>>& shown) {
    for (const auto& fx : shown) SetShown(fx, false);
    shown.clear();
}

// Start stamps and elapsed checks must both read this clock, or their difference means nothing.
double Now() {
    return Vell::Time::realtimeSinceStartup;
}

}  // namespace

// ---- cheat cells ----

void BattleCheatsItemViewsHolder::OnCollected() {
    // The grid owns both the cell and this holder.
    StaticHelper::BtnAddlistener(ShowTipsBtn, [this] {
        // The handler is attached once and reads Model at click time, so it follows whatever item
        // the holder was last given. An empty callback is skipped because calling it would throw.
        if (Model.OnClick) Model.OnClick(Model);
    });
}

void BattleCheatsItemViewsHolder::UpdateViews(const CheatsGridModel& item, bool highlight) {
    // Stored before the null check, so a click never reports the item shown previously.
    Model = item;
    const auto* cheat = item.cfg;
    if (cheat == nullptr) return;
    // Without a resolved item the name, background and icon are skipped, but fetters, stars and
    // progress are still filled.
    if (const auto* it = cheat->ItemID_Ref) {
        if (Name.IsAlive()) {
            Name->text(std::string(it->Name));
            Name->color(StaticHelper::GetColorByQuality(it->Quality));
        }
        Common::ItemCfgEx::SetItemCubeBgKyeSprite(*it, QualityBg);
        Common::ItemCfgEx::SetItemIconSprite(*it, Icon);
    }
    // The size checks keep a cheat with one fetter, or none, from reading past the end of the
    // list.
    const auto& fetters = cheat->Fetter_Ref;
    SetFetterIcon(Fetter1, !fetters.empty() ? fetters[0] : nullptr);
    SetFetterIcon(Fetter2, fetters.size() > 1 ? fetters[1] : nullptr);
    if (Stars.IsAlive()) Stars->SetStars(item.star);
    if (Progress.IsAlive()) Progress->SetImageFillAmount(item.num, item.max);
    if (highlight)
        PlayFx(HighlightFx, "PGFX_122");
    else
        SetShown(HighlightFx, false);
}

void BattleCheatsItemGridAdapter::SetItems(std::vector<CheatsGridModel> items,
                                           const std::vector<int>& newOrStarRiseCheats) {
    // Has to precede the base call: binding new items refills the shown list through
    // UpdateViewsHolder, and hiding afterwards would put out the fresh effects.
    HideShown();
    // Only a non-empty list replaces the ids and restarts the clock. A refresh with an empty list
    // 1.0 s into a highlight therefore relights the same cheats for the remaining 1.8 s.
    if (!newOrStarRiseCheats.empty()) {
        _newOrStarRiseCheats = newOrStarRiseCheats;
        _isPlayingSpine = true;
        _beginTime = Now();
    }
    RecyclingListAdapter::SetItems(std::move(items));
}

void BattleCheatsItemGridAdapter::UpdateViewsHolder(BattleCheatsItemViewsHolder& holder,
                                                    const CheatsGridModel& item) {
    const bool highlight = item.cfg != nullptr && Contains(_newOrStarRiseCheats, item.cfg->ID);
    // Recorded so that HideShown can find the effect later; the holder itself keeps no timer.
    if (highlight) _currShowingSpine.push_back(holder.HighlightFx);
    holder.UpdateViews(item, highlight);
}

void BattleCheatsItemGridAdapter::Update() {
    // With a start at 10.0 s, a frame at 12.5 s returns here and one at 12.9 s ends the highlight.
    if (!_isPlayingSpine || Now() - _beginTime <= kCheatsHighlightSeconds) return;
    _isPlayingSpine = false;
    HideShown();
    // With the ids gone, cells bound later, for example by scrolling, stay unlit.
    _newOrStarRiseCheats.clear();
}

void BattleCheatsItemGridAdapter::HideShown() {
    HideAll(_currShowingSpine);
}

void BattleCheatsItemGridAdapter::Remap(const Vell::RefRemap& remap) {
    Vell::ComponentRegistry::RemapReferences(*this, remap);
}

// ---- fetter rows ----

void BattleFetterListAdapter::SetItems(BattleModes::IBaseBattleSystem* battleSystem,
                                       std::vector<BattleFetterItemModel> items,
                                       const std::vector<int>& upLevelFetters, bool IsForceOpen) {
    // All state is set before the base call, because UpdateViewsHolder reads the battle, the ids,
    // the force flag and the start time while rows are bound.
    _battleSystem = battleSystem;
    _upLevelFetters = upLevelFetters;
    _isForceOpen = IsForceOpen;
    HideShown();
    // Unlike the cheat grid, each call replaces the ids and restarts the clock, even when the new
    // list is empty.
    _beginTime = Now();
    _isplaying = true;
    RecyclingListAdapter::SetItems(std::move(items));
}

void BattleFetterListAdapter::UpdateViewsHolder(BattleFetterItemViewsHolder& holder,
                                                const BattleFetterItemModel& item) {
    const auto* fetter = item.cfg;
    if (fetter == nullptr) return;
    if (holder.Name.IsAlive()) holder.Name->text(std::string(fetter->Name));
    SetFetterIcon(holder.Icon, fetter);
    if (holder.Num.IsAlive()) holder.Num->text(FetterStepsText(*fetter, item.num));
    if (holder.HaveNum.IsAlive()) holder.HaveNum->text(std::to_string(item.num));
    // Grey until the first step is reached: with a first step of 3, a count of 2 is grey and 3 is
    // not. A fetter without steps stays grey.
    const bool grey = fetter->FettersNum.empty() || item.num < fetter->FettersNum[0];
    SetGrey(holder.Name, grey, holder.greyToken);
    SetGrey(holder.Icon, grey, holder.iconGreyToken);
    SetGrey(holder.Num, grey, holder.numGreyToken);
    // The time check keeps a row bound after the window, but before Update has cleared the ids,
    // from lighting up again.
    if (!_upLevelFetters.empty() && Contains(_upLevelFetters, fetter->Id) &&
        Now() - _beginTime < kCheatsHighlightSeconds) {
        PlayFx(holder.HighlightFx, "PGFX_120");
        _currPlayingSpine.push_back(holder.HighlightFx);
    } else {
        SetShown(holder.HighlightFx, false);
    }
    // Copied into locals because the click handler outlives this call, while item is only a
    // reference for its duration. The battle is copied as a raw pointer and must still exist when
    // the click comes.
    const int id = fetter->Id, num = item.num;
    BattleModes::IBaseBattleSystem* battle = _battleSystem;
    const bool force = _isForceOpen;
    if (holder.ShowDetail.IsAlive()) {
        // A holder is bound repeatedly to different rows; without this, one click would open a
        // popup for each earlier row too.
        holder.ShowDetail->onClick.RemoveAllListeners();
        holder.ShowDetail->onClick.AddListener([battle, id, num, force] {
            // When forced, the battle is not examined and may be null.
            if (!force && (battle == nullptr || !battle->IsBattleReady())) return;
            OpenFetterInfo(battle, id, num, force);
        });
    }
}

void BattleFetterListAdapter::Update() {
    if (!_isplaying || Now() - _beginTime <= kCheatsHighlightSeconds) return;
    _isplaying = false;
    HideShown();
    if (!_upLevelFetters.empty()) _upLevelFetters.clear();
}

void BattleFetterListAdapter::HideShown() {
    HideAll(_currPlayingSpine);
}

void BattleFetterListAdapter::Remap(const Vell::RefRemap& remap) {
    Vell::ComponentRegistry::RemapReferences(*this, remap);
}

// ---- the block ----

void BattleCheatsGrid::RefreshCheats(BattleModes::IBaseBattleSystem* battleSystem,
                                     const std::vector<BattleModes::BattleCheats>& Cheats,
                                     std::int64_t CheatsLimit, const std::vector<int>& newOrStarRiseCheats,
                                     const std::vector<int>& upLevelFetters) {
    // Kept for later clicks, which arrive long after this call has returned.
    BattleSystem = battleSystem;
    const cfg::Tables* t = Tables();
    // The cells die with this block, so they may point back at it.
    BattleCheatsGrid* self = this;
    std::vector<CheatsGridModel> cells;
    for (const auto& c : Cheats) {
        // Drops a cheat only if it has neither a star nor a copy; 0 stars with 1 copy still gets a
        // cell.
        if (c.star < 1 && c.num < 1) continue;
        CheatsGridModel item;
        item.cfg = &t->Cheats()->Get(c.id);
        item.star = c.star;
        item.num = c.num;
        item.max = c.max;
        item.InBattle = true;
        item.OnClick = [self](const CheatsGridModel& clicked) { self->OnCheatsGridItemClicked(clicked); };
        cells.push_back(std::move(item));
    }
    // Ordering by id also fixes the order in which the fetters below are first met.
    std::stable_sort(cells.begin(), cells.end(), [](const CheatsGridModel& a, const CheatsGridModel& b) {
        return a.cfg->ID < b.cfg->ID;
    });
    // A vector of pairs keeps first-seen order, which a map would lose. Cells with fetters {7, 3}
    // and {3} give (7, 1) and (3, 2). Only the first two fetters of a cheat count, and copies do
    // not add to the tally.
    std::vector<std::pair<int, int>> counts;
    for (const auto& cell : cells)
        for (std::size_t i = 0; i < 2 && i < cell.cfg->Fetter.size(); ++i) {
            const int id = cell.cfg->Fetter[i];
            auto it =
                std::find_if(counts.begin(), counts.end(), [id](const auto& p) { return p.first == id; });
            if (it == counts.end())
                counts.emplace_back(id, 1);
            else
                ++it->second;
        }
    std::vector<BattleFetterItemModel> rows;
    int active = 0;
    for (const auto& [id, num] : counts) {
        BattleFetterItemModel row;
        row.cfg = &t->CheatsFetter()->Get(id);
        row.num = num;
        const auto& steps = row.cfg->FettersNum;
        // Searches from the highest step down and stops at the first one reached, which relies on
        // steps being in ascending order. With steps 2, 4, 6 and a count of 5, k = 3 fails and k =
        // 2 fits, so activeCount is 2.
        for (int k = static_cast<int>(steps.size()); k >= 1; --k)
            if (num >= steps[static_cast<std::size_t>(k - 1)]) {
                row.activeCount = k;
                break;
            }
        if (!steps.empty() && num >= steps[0]) ++active;
        rows.push_back(row);
    }
    // Most advanced fetters first; the stable sort leaves ties in first-seen order.
    std::stable_sort(rows.begin(), rows.end(),
                     [](const BattleFetterItemModel& a, const BattleFetterItemModel& b) {
                         return a.activeCount > b.activeCount;
                     });
    // Read before the move below, which leaves cells without a dependable size.
    const std::size_t cellCount = cells.size();
    if (BattleCheatsItemGridAdapter.IsAlive())
        BattleCheatsItemGridAdapter->SetItems(std::move(cells), newOrStarRiseCheats);
    if (BattleFetterListAdapter.IsAlive())
        BattleFetterListAdapter->SetItems(BattleSystem, std::move(rows), upLevelFetters, IsForceOpen);
    if (CheatsTotalNum.IsAlive())
        CheatsTotalNum->text(std::to_string(cellCount) + "/" + std::to_string(CheatsLimit));
    // Counts the fetters that reached their first step, not all rows listed.
    if (FetterTotalNum.IsAlive()) FetterTotalNum->text(std::to_string(active));
}

void RefreshBattleCheats(const Vell::Ref<BattleCheatsGrid>& grid, Common::IBaseBattleSystem* battle,
                         const std::vector<int>& newOrStarRiseCheats,
                         const std::vector<int>& upLevelFetters) {
    // Yields null both for a null battle and for one that does not implement the fuller interface;
    // either way the grid is left untouched.
    auto* full = dynamic_cast<BattleModes::IBaseBattleSystem*>(battle);
    if (!grid.IsAlive() || full == nullptr) return;
    grid->RefreshCheats(full, full->GetCheats(), full->GetCheatsLimit(), newOrStarRiseCheats, upLevelFetters);
}

void BattleCheatsGrid::OnCheatsGridItemClicked(const CheatsGridModel& item) {
    if (item.cfg == nullptr) return;
    // The battle may have ended or become unready since the cell was filled, so its state is asked
    // again at the click.
    if (!IsForceOpen && (BattleSystem == nullptr || !BattleSystem->IsBattleReady())) return;
    OpenCheatsInfo(BattleSystem, item.cfg->ID, IsForceOpen);
}

}  // namespace App::Runtime::BattleScreens
