/*
 * Fills a grid with cheats cells, drawing owned ones with level and progress and the others in
 * grey. The adapter passes each cell the current selection and its table row; the cell keeps only
 * the row's ID and draws at once or when its grey material has loaded. Draw looks up the table row
 * and the player's data afresh each time. A tap opens the tips screen for the cell's item.
 */
#include "App/Runtime/Activities/Views/ReplaceCheatsGridAdapter.h"

#include <memory>
#include <optional>
#include <string>

#include "App/Config/Gen/TableClasses.h"
#include "App/Runtime/Common/ItemCfgEx.h"
#include "App/Runtime/Common/Queries/LoadoutQueries.h"
#include "App/Runtime/Common/Views/CheatsViewParams.h"
#include "App/Runtime/Common/Views/FeatureViewKit.h"
#include "Oru/Core/Extensions/ColorExtension.h"
#include "Oru/Core/Manager/Services/ResManager.h"
#include "Oru/Core/UI/UIManager.h"
#include "Vell/Core/Log.h"
#include "Vell/Render/Material.h"

namespace App::Runtime::Activities {
namespace {

using namespace Common::ViewKit;

ORU_REGISTER_LIST(ReplaceCheatsGridAdapter);

const cfg::Cheatsment::CheatsCfg* RowOf(std::int32_t id) {
    const cfg::Tables* t = Tables();
    return t && t->Cheats() ? t->Cheats()->GetOrDefault(id) : nullptr;
}

// Searches the owned list from the start and returns a copy of the first match; an empty result
// means not owned, or that no loadout queries are available.
std::optional<::App::CheatsInfoData> OwnedOf(std::int32_t id) {
    if (const auto* q = UtilityOf<Common::ICheatsLoadoutQueries>())
        for (const auto& c : q->AlreadyHaveCheats())
            if (c.id() == id) return c;
    return std::nullopt;
}

void SetMaterial(const Vell::Ref<Vell::Image>& image, const Vell::Ref<Vell::Object>& material) {
    if (image.IsAlive()) image->material = material;
}

}  // namespace

void ReplaceCheatsGridAdapter::UpdateViewsHolder(ReplaceCheatsItemViewsHolder& holder,
                                                 const std::int32_t& id) {
    // Must come before UpdateCheatsInfo, which may draw at once, and Draw compares the row's item
    // with this value to show the mask.
    holder.CurrSelectItem = CurrSelectItem;
    holder.UpdateCheatsInfo(RowOf(id));
}

void ReplaceCheatsGridAdapter::Remap(const Vell::RefRemap& remap) {
    Vell::ComponentRegistry::RemapReferences(*this, remap);
}

void ReplaceCheatsItemViewsHolder::OnCollected() {
    StaticHelper::BtnAddlistener(ShowTipsBtn, [this] { OnShowTips(); });
}

void ReplaceCheatsItemViewsHolder::UpdateCheatsInfo(const cfg::Cheatsment::CheatsCfg* model) {
    // Keeping the ID rather than the row lets a cell be rebound while its material loads: if rows
    // 4 and then 9 arrive during the load, only 9 is drawn.
    _cheatsId = model ? model->ID : 0;
    if (_grey == GreyState::Loaded) return Draw();
    if (_grey == GreyState::Loading) return;  // the row kept is drawn once the material is there
    _grey = GreyState::Loading;
    // The holder lives as long as its list, and the list as long as the cell's root.
    Oru::Core::Manager::ResManager::LoadAssetAsync<Vell::Material>(
        "UIGreyMat", [this, root = root](Vell::Ref<Vell::Material> material) {
            // The captured root is tested before any member is touched, since the holder may be
            // gone when the load ends.
            if (!root.IsAlive()) return;
            if (!material.IsAlive()) Vell::Log::Error("ReplaceCheatsItemViewsHolder: UIGreyMat did not load");
            _greyMat = material;
            // Set after a failed load too, so the cell is still drawn, only without the grey look.
            _grey = GreyState::Loaded;
            Draw();
        });
}

void ReplaceCheatsItemViewsHolder::Draw() {
    const cfg::Cheatsment::CheatsCfg* row = RowOf(_cheatsId);
    if (row == nullptr) return;
    const std::optional<::App::CheatsInfoData> owned = OwnedOf(row->ID);
    if (const cfg::Items::ItemCfg* item = row->ItemID_Ref) {
        Common::ItemCfgEx::SetItemCubeBgKyeSprite(*item, QualityBg);
        Common::ItemCfgEx::SetItemIconSprite(*item, Icon);
    }
    const Vell::Ref<Vell::Image> fetters[2] = {Fetter1, Fetter2};
    // The cell has two fetter images, so further entries of the row are ignored, and a null entry
    // is skipped.
    for (std::size_t i = 0; i < 2 && i < row->Fetter_Ref.size(); ++i)
        if (const auto* fetter = row->Fetter_Ref[i])
            StaticHelper::SetImageSpriteByRes(fetters[i], std::string(fetter->AltasName),
                                              std::string(fetter->Icon));
    SetShown(ProgressBg, owned.has_value());
    SetShown(LevelBg, owned.has_value());
    SetShown(NotHave, !owned.has_value());
    // For an owned entry the empty reference clears the grey that a recycled cell may still carry.
    const Vell::Ref<Vell::Object> grey = owned ? Vell::Ref<Vell::Object>{} : _greyMat;
    SetMaterial(QualityBg, grey);
    SetMaterial(Icon, grey);
    SetMaterial(Fetter1, grey);
    SetMaterial(Fetter2, grey);
    if (owned) {
        const std::int32_t level = owned->level();
        const std::int64_t num = owned->num();
        SetText(Level, "LV." + std::to_string(level));
        const cfg::Tables* t = Tables();
        std::int64_t need = 0;
        bool atTop = false;
        if (t && t->CheatsIntensify()) {
            const auto rows = t->CheatsIntensify()->DataList();
            // Takes the last table row as the highest level, so the check depends on the rows
            // being in ascending order.
            if (!rows.empty()) atTop = level >= rows.back()->Level;
            for (const auto* r : rows)
                if (r->Level == level) need = r->CostSelfNum;
        }
        if (Progress.IsAlive()) {
            // A level the table lacks has no price: its bar reads full rather than dividing by zero.
            const float fill = atTop || need <= 0
                                   ? 1.0f
                                   : std::min(1.0f, static_cast<float>(num) / static_cast<float>(need));
            // With a price of 20 below the top level, 5 pieces fill 0.25 of the bar and 30 are
            // capped at 1.
            Progress->fillAmount(fill);
            Progress->color(Oru::Core::Extensions::ColorExtension::HtmlStringToColor(
                num < need ? kColorGreen : kColorYellow));
        }
        SetText(Num, std::to_string(num) + "/" + std::to_string(need));
    }
    SetShown(URSpine, owned.has_value());
    // Compares item IDs, not the cheats ID the cell keeps: CurrSelectItem must hold an ItemID.
    SetShown(Mask, row->ItemID == CurrSelectItem);
}

void ReplaceCheatsItemViewsHolder::OnShowTips() const {
    const cfg::Cheatsment::CheatsCfg* row = RowOf(_cheatsId);
    if (row == nullptr) return;
    auto p = std::make_shared<Common::CheatsTipsBaseViewParam>();
    // The tips screen is given the item's ID, not the cheats row's own ID.
    p->Id = row->ItemID;
    // A screen that cannot be opened is only logged, and the tap has no other effect.
    if (!Oru::Core::UI::UIManager::OpenByName("CheatsTipsSelectView", std::move(p)))
        Vell::Log::Info("ReplaceCheatsItemViewsHolder: no screen CheatsTipsSelectView to open");
}

}  // namespace App::Runtime::Activities
