/*
 * Fills the picker for a wish item: the box type decides whether the cheats grid or the pet grid
 * is shown and which rows go in it. OnCreate fetches the model and hooks the close button and two
 * events; OnShow and the result event redraw title and grid, while the exchange event redraws the
 * grid alone. Rows are filtered to UR quality and sorted with the available ones first, then
 * handed over together with the item chosen now.
 */
#include "App/Runtime/Activities/Views/ReplaceWishItemView.h"

#include <algorithm>
#include <set>

#include "App/Config/Gen/TableClasses.h"
#include "App/Runtime/Activities/OperationActivityEvents.h"
#include "App/Runtime/Activities/OperationActivityModel.h"
#include "App/Runtime/Common/Queries/LoadoutQueries.h"
#include "App/Runtime/Common/Views/FeatureViewKit.h"
#include "Oru/Core/UI/UIViewRegistry.h"
#include "Vell/Core/Log.h"

namespace App::Runtime::Activities {
namespace {

using namespace Common::ViewKit;

// A null model or a missing box row counts as not a cheats box, so the title falls back to the pet
// wording.
bool IsCheatsBox(const OperationActivityModel* model) {
    const cfg::WishBoxCfg* box = model ? model->WishBoxData.WishBoxCfg() : nullptr;
    return box != nullptr && box->BoxType == cfg::CardPoolType::CheatsPool;
}

}  // namespace

ORU_REGISTER_VIEW(ReplaceWishItemView);

void ReplaceWishItemView::SortCheats(std::vector<std::int32_t>& ids,
                                     const std::function<bool(std::int32_t)>& isHave) {
    std::vector<std::pair<bool, std::int32_t>> keyed;
    keyed.reserve(ids.size());
    // The flag is negated because false sorts before true. With ids 30, 10, 20 and only 20 owned,
    // the pairs (true,30), (true,10), (false,20) sort to 20, 10, 30. isHave runs once per id, not
    // once per comparison.
    for (const std::int32_t id : ids) keyed.emplace_back(!isHave(id), id);
    std::sort(keyed.begin(), keyed.end());
    for (std::size_t i = 0; i < ids.size(); ++i) ids[i] = keyed[i].second;
}

void ReplaceWishItemView::SortPets(std::vector<Common::WishPetEntry>& pets) {
    std::stable_sort(pets.begin(), pets.end(),
                     [](const Common::WishPetEntry& a, const Common::WishPetEntry& b) {
                         if (a.IsUnLock != b.IsUnLock) return a.IsUnLock;
                         return a.Cid < b.Cid;
                     });
}

void ReplaceWishItemView::OnCreate() {
    UIView::OnCreate();
    _model = ModelOf<OperationActivityModel>();
    const auto& c = controller();
    // Without a controller there is no button or owner object to bind to, so nothing below is
    // registered.
    if (!c.IsAlive()) {
        Vell::Log::Error("ReplaceWishItemViewController is null");
        return;
    }
    StaticHelper::BtnAddlistener(c->CloseBtn, BindWeak(this, [](ReplaceWishItemView& v) { v.Close(); }));
    const Vell::Ref<Vell::GameObject> owner = c->gameObject();
    RegisterUntilDestroyed<ExchangeWishItemEvent>(
        owner, BindWeak(this, [](ReplaceWishItemView& v, const ExchangeWishItemEvent&) {
            v.RefreshWishItemGrid();
        }));
    RegisterUntilDestroyed<OperationActivityResultEvent>(
        owner,
        BindWeak(this, [](ReplaceWishItemView& v, const OperationActivityResultEvent&) { v.RefreshShow(); }));
}

void ReplaceWishItemView::OnShow() {
    UIView::OnShow();
    RefreshShow();
}

void ReplaceWishItemView::RefreshShow() {
    const auto& c = controller();
    if (!c.IsAlive()) return;
    SetText(c->Title, IsCheatsBox(_model) ? "选择心法" : "选择宠物");
    RefreshWishItemGrid();
}

void ReplaceWishItemView::RefreshWishItemGrid() {
    const auto& c = controller();
    if (!c.IsAlive() || _model == nullptr) return;
    const std::int32_t chosen = _model->WishBoxData.CurrSelectItem;
    const cfg::Tables* t = Tables();
    const bool cheats = IsCheatsBox(_model);
    // Both grids are switched on every refresh, so a change of box type never leaves the other one
    // showing.
    SetShown(c->ReplaceCheatsGridAdapter, cheats);
    SetShown(c->ReplacePetGridAdapter, !cheats);
    if (cheats) {
        // Without tables the list stays empty and is still passed on, which clears the old rows.
        std::vector<std::int32_t> ids;
        if (t && t->Cheats())
            for (const auto* row : t->Cheats()->DataList())
                if (row->ItemID_Ref && row->ItemID_Ref->Quality == cfg::TypeQuality::UR)
                    ids.push_back(row->ID);
        std::set<std::int32_t> owned;
        if (const auto* q = UtilityOf<Common::ICheatsLoadoutQueries>())
            for (const auto& book : q->AlreadyHaveCheats()) owned.insert(book.id());
        SortCheats(ids, [&owned](std::int32_t id) { return owned.count(id) > 0; });
        if (c->ReplaceCheatsGridAdapter.IsAlive()) {
            // The choice has to be set before SetItems, because the cells are drawn against it.
            c->ReplaceCheatsGridAdapter->CurrSelectItem = chosen;
            c->ReplaceCheatsGridAdapter->SetItems(std::move(ids));
        }
        return;
    }
    std::vector<Common::WishPetEntry> pets;
    if (const auto* q = UtilityOf<Common::IPetLoadoutQueries>())
        for (const auto& pet : q->AllPets()) {
            // A pet without a config row or item reference has no known quality and is dropped.
            const auto* row = t && t->Pet() ? t->Pet()->GetOrDefault(pet.Cid) : nullptr;
            if (row == nullptr || row->ItemID_Ref == nullptr ||
                row->ItemID_Ref->Quality != cfg::TypeQuality::UR)
                continue;
            pets.push_back({pet.Cid, pet.Level, pet.Count, pet.IsUnLock});
        }
    SortPets(pets);
    const auto* grid = UtilityOf<Common::IReplacePetGrid>();
    // The pet grid is reached through a query; no provider, or one that reports failure, only
    // leaves a log line.
    if (grid == nullptr || !grid->SetPets(c->ReplacePetGridAdapter, std::move(pets), chosen))
        Vell::Log::Info("ReplaceWishItemView: no pet grid to fill");
}

}  // namespace App::Runtime::Activities
