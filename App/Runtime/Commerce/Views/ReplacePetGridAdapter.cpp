/*
 * Draws the pet grid used to choose a wish item. ReplacePetGridFiller turns the caller's entries
 * into ReplacePetData rows and gives them to the adapter, which passes the selected item and one
 * row to a cell. A cell holds back its first drawing until the grey material request has finished,
 * then draws owned pets with level and progress and the others in grey. Clicking a cell opens the
 * tips screen for its item.
 */
#include "App/Runtime/Commerce/Views/ReplacePetGridAdapter.h"

#include <memory>
#include <string>

#include "App/Config/Gen/TableClasses.h"
#include "App/Runtime/Common/ItemCfgEx.h"
#include "App/Runtime/Common/Views/FeatureViewKit.h"
#include "App/Runtime/Common/Views/InformationViews.h"
#include "Oru/Core/Extensions/ColorExtension.h"
#include "Oru/Core/Manager/Services/ResManager.h"
#include "Oru/Core/UI/UIManager.h"
#include "Vell/Core/Log.h"
#include "Vell/Render/Material.h"

namespace App::Runtime::Commerce {
namespace {

using namespace Common::ViewKit;

ORU_REGISTER_LIST(ReplacePetGridAdapter);

// The cost row of a level, or null; the table's last row holds the highest level.
const cfg::Pets::PetLevelUpCostCfg* CostOf(std::int32_t level, bool& atTop) {
    // Written before any return, so the caller can read it even when the tables are missing.
    atTop = false;
    const cfg::Tables* t = Tables();
    if (!t || !t->PetLevelUpCost()) return nullptr;
    const auto rows = t->PetLevelUpCost()->DataList();
    // If the last row is for level 100, levels 100 and above are at the top and 99 is not. This
    // depends on the rows being in ascending order.
    if (!rows.empty()) atTop = level >= rows.back()->PetLevel;
    return t->PetLevelUpCost()->GetOrDefault(level);
}

// An empty material is a valid argument: it takes the grey off a cell that is used again for an
// owned pet.
void SetMaterial(const Vell::Ref<Vell::Image>& image, const Vell::Ref<Vell::Object>& material) {
    if (image.IsAlive()) image->material = material;
}

}  // namespace

const cfg::Pets::PetCfg* ReplacePetData::GetCfg() const {
    const cfg::Tables* t = Tables();
    return t && t->Pet() ? t->Pet()->GetOrDefault(Cid) : nullptr;
}

void ReplacePetGridAdapter::Remap(const Vell::RefRemap& remap) {
    Vell::ComponentRegistry::RemapReferences(*this, remap);
}

bool ReplacePetGridFiller::SetPets(const Vell::Ref<Vell::GameObject>& grid,
                                   std::vector<Common::WishPetEntry> pets,
                                   std::int32_t currSelectItem) const {
    const auto adapter =
        grid.IsAlive() ? grid->GetComponent<ReplacePetGridAdapter>() : Vell::Ref<ReplacePetGridAdapter>{};
    // A dead grid and a grid without the adapter end the same way: false, with nothing changed.
    if (!adapter.IsAlive()) return false;
    std::vector<ReplacePetData> rows;
    rows.reserve(pets.size());
    // The braces fill ReplacePetData by position, so this order must match the order of its
    // fields.
    for (const auto& p : pets) rows.push_back({p.Cid, p.Level, p.Count, p.IsUnLock});
    // Set before SetItems because the adapter copies it into each cell as it draws; the other way
    // round, cells could mark the previous choice.
    adapter->CurrSelectItem = currSelectItem;
    adapter->SetItems(std::move(rows));
    return true;
}

void ReplacePetItemViewsHolder::OnCollected() {
    StaticHelper::BtnAddlistener(ShowTipsBtn, [this] { OnShowTips(); });
}

void ReplacePetItemViewsHolder::UpdatePetInfo(const ReplacePetData& model) {
    // Stored before the state is looked at, so a load in progress draws the newest pet. If A and
    // then B arrive while it is loading, only B is drawn.
    _pet = model;
    if (_grey == GreyState::Loaded) return Draw();
    if (_grey == GreyState::Loading) return;  // the pet kept is drawn once the material is there
    // Set before the request: if the callback ran at once, setting it afterwards would overwrite
    // Loaded, and the cell would wait forever.
    _grey = GreyState::Loading;
    // The holder lives as long as its list, and the list as long as the cell's root.
    Oru::Core::Manager::ResManager::LoadAssetAsync<Vell::Material>(
        "UIGreyMat", [this, root = root](Vell::Ref<Vell::Material> material) {
            // Asked through the captured copy before any member is touched, since the cell may be
            // gone by now.
            if (!root.IsAlive()) return;
            // Without the material a pet not owned is drawn in its own colours rather than not at all.
            if (!material.IsAlive()) Vell::Log::Error("ReplacePetItemViewsHolder: UIGreyMat did not load");
            _greyMat = material;
            // Also reached when the load failed, so later updates draw at once and the material is
            // not requested again.
            _grey = GreyState::Loaded;
            Draw();
        });
}

void ReplacePetItemViewsHolder::Draw() {
    const cfg::Pets::PetCfg* cfg = _pet.GetCfg();
    const cfg::Items::ItemCfg* item = cfg ? cfg->ItemID_Ref : nullptr;
    if (item) {
        Common::ItemCfgEx::SetItemCubeBgKyeSprite(*item, QualityBg);
        Common::ItemCfgEx::SetItemIconSprite(*item, Icon);
    }
    const bool owned = _pet.IsUnLock;
    SetShown(ProgressBg, owned);
    SetShown(LevelBg, owned);
    SetShown(NotHave, !owned);
    if (owned) {
        // Cells are recycled, so the grey of a pet that is not owned has to be removed explicitly.
        SetMaterial(QualityBg, {});
        SetMaterial(Icon, {});
        SetText(Level, "LV." + std::to_string(_pet.Level));
        bool atTop = false;
        const cfg::Pets::PetLevelUpCostCfg* cost = CostOf(_pet.Level, atTop);
        // Stays 0 when the level has no cost row, which the fill below treats as complete.
        const std::int64_t need = cost ? cost->CostPetCount : 0;
        // With 3 of 10 copies the bar is filled to 0.3 and green; with 10 of 10 it is full and
        // yellow. The test for need <= 0 also prevents a division by zero.
        if (Progress.IsAlive()) {
            const float fill =
                atTop || need <= 0 ? 1.0f : static_cast<float>(_pet.Count) / static_cast<float>(need);
            Progress->fillAmount(fill);
            Progress->color(Oru::Core::Extensions::ColorExtension::HtmlStringToColor(
                std::string("#") + (_pet.Count < need ? kGreen : kYellow)));
        }
        SetText(Num, std::to_string(_pet.Count) + "/" + std::to_string(need));
    } else {
        SetMaterial(QualityBg, _greyMat);
        SetMaterial(Icon, _greyMat);
    }
    SetShown(UREffect, owned);
    // Compares the pet's item id, not its Cid, because the choice is stored as an item id. A pet
    // without a config row is not marked.
    SetShown(Mask, cfg && cfg->ItemID == CurrSelectItem);
}

void ReplacePetItemViewsHolder::OnShowTips() const {
    const cfg::Pets::PetCfg* cfg = _pet.GetCfg();
    auto p = std::make_shared<Common::ItemTipsViewParam>();
    // Can be null; the screen is opened all the same with a parameter that has no item.
    p->itemCfg = cfg ? cfg->ItemID_Ref : nullptr;
    if (!Oru::Core::UI::UIManager::OpenByName("PetTipsSelectView", std::move(p)))
        Vell::Log::Info("ReplacePetItemViewsHolder: no screen PetTipsSelectView to open");
}

}  // namespace App::Runtime::Commerce
