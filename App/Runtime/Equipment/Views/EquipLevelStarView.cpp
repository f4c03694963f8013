/*
 * Runs star upgrades for an equipment part: the tab with level, chance and catalyst choice, the
 * result popup, and the tip about the star cap. The tab keeps the current piece and the selected
 * catalyst row; RefreshView redraws from these and from the part's record in the model. Pressing
 * upgrade sends the part type and catalyst id to the equip system, whose reply opens the result
 * view with the outcome and the catalyst ratio used. The result and tip views read levels from the
 * model when shown. The helpers at the top wrap the config tables and return null or 0 when a
 * table or row is absent.
 */
#include "App/Runtime/Equipment/Views/EquipLevelStarView.h"

#include <algorithm>
#include <string>

#include "App/Config/Gen/TableClasses.h"
#include "App/Config/Rules/EquipRules.h"
#include "App/Config/Tables.h"
#include "App/Runtime/Common/GameArchitecture.h"
#include "App/Runtime/Common/ItemCfgEx.h"
#include "App/Runtime/Common/ItemManager.h"
#include "App/Runtime/Common/StaticHelper.h"
#include "App/Runtime/Common/ViewEvents.h"
#include "App/Runtime/Common/Views/FeatureViewKit.h"
#include "App/Runtime/Common/Views/ViewHelpers.h"
#include "App/Runtime/Equipment/EquipEvents.h"
#include "App/Runtime/Equipment/EquipSystem.h"
#include "App/Runtime/Equipment/EquipValues.h"
#include "App/Runtime/Equipment/Views/EquipForgWidgets.h"
#include "Oru/Core/EventSystems/TypeEventSystem.h"
#include "Oru/Core/EventSystems/UnregisterOnDestroyTrigger.h"
#include "Oru/Core/Extensions/ColorExtension.h"
#include "Oru/Core/Manager/Services/ResManager.h"
#include "Oru/Core/UI/UIManager.h"
#include "Vell/Lang/StringFormat.h"
#include "Vell/Render/Material.h"

namespace App::Runtime::Equipment {
namespace {

using namespace Common::ViewKit;
using Forg::SetText;
using Vell::Lang::StringFormat;

using StarCfg = cfg::Equip::EquipLevelStarCfg;
using CatalystCfg = cfg::Equip::EquipLevelStarItemEnhanceRatioCfg;

using ViewSupport::Model;

// Null when the tables are not available or the level has no row, so callers test the result
// before reading it.
const StarCfg* StarRow(std::int32_t level) {
    const cfg::Tables* t = EquipTables();
    return t && t->EquipLevelStar() ? t->EquipLevelStar()->GetOrDefault(level) : nullptr;
}

// Returns 0 without a star table. Each level from 0 up then counts as maxed, and the upgrade
// button sends nothing.
std::int32_t LastLevel() {
    const cfg::Tables* t = EquipTables();
    return t && t->EquipLevelStar() ? cfg::Rules::TopStarLevel(*t->EquipLevelStar()) : 0;
}

// Takes a position in the table, not an item id. The tab uses positions 0 and 1 for its two
// catalyst cells; a position past the end gives null.
const CatalystCfg* Catalyst(std::size_t row) {
    const cfg::Tables* t = EquipTables();
    const auto* table = t ? t->EquipLevelStarItemEnhanceRatio() : nullptr;
    return table && row < table->DataList().size() ? table->DataList()[row] : nullptr;
}

// White stands in both for a quality without a rank row and as the fallback passed to the colour
// parser.
Vell::Color QualityColour(cfg::TypeQuality quality) {
    const auto* rank = Forg::Rank(quality);
    return rank ? Oru::Core::Extensions::ColorExtension::HtmlStringToColor(rank->QualityColor.view(),
                                                                           Vell::Color::white())
                : Vell::Color::white();
}

// The base chance, then the catalyst's share right after it.
void SetChanceBars(const Vell::Ref<Vell::RectTransform>& base, const Vell::Ref<Vell::RectTransform>& extra,
                   std::int64_t chance, std::int64_t catalyst) {
    // The base width is also the second bar's x offset, so the bars join without a gap: a base 120
    // wide starts the catalyst bar at x = 120.
    const float baseWidth = cfg::Rules::StarChanceBar(chance);
    Forg::SetWidth(base, baseWidth);
    Forg::SetWidth(extra, cfg::Rules::StarChanceBar(catalyst));
    if (extra.IsAlive()) extra->anchoredPosition(Vell::Vector2(baseWidth, 0));
}

// Filled by position in RefreshView, so the field order matters. Name, Count and Ratio share a
// type, and swapping them would still compile.
struct CatalystWidgets {
    Vell::Ref<Vell::UI::Text> Name;
    Vell::Ref<Vell::Image> Bg;
    Vell::Ref<Vell::Image> Icon;
    Vell::Ref<Vell::UI::Text> Count;
    Vell::Ref<Vell::UI::Text> Ratio;
    Vell::Ref<Vell::GameObject> Select;
};

// A missing row leaves the cell as it was. A row without a linked item still gets its count, ratio
// and selection mark.
void DrawCatalyst(const CatalystWidgets& w, const CatalystCfg* row, const CatalystCfg* selected) {
    if (!row) return;
    if (const auto* item = row->ID_Ref) {
        SetText(w.Name, std::string(item->Name.view()), QualityColour(item->Quality));
        Common::ItemCfgEx::SetItemCubeBgKyeSprite(*item, w.Bg);
        Common::ItemCfgEx::SetItemIconSprite(*item, w.Icon);
    }
    const auto items = Common::ItemManager::Instance();
    const std::int64_t count = items ? items->GetItemCount(row->ID) : 0;
    // One attempt needs one item: owning 0 draws the count red, 1 or more draws it white.
    SetText(w.Count, StaticHelper::LongFormat(count) + "/1",
            count >= 1 ? Vell::Color(1, 1, 1, 1) : Vell::Color(1, 0, 0, 1));
    SetText(w.Ratio, StringFormat::Format("+{0}%", row->EnhanceRatio));
    // Matched by item id, so with nothing selected neither cell is marked.
    SetShown(w.Select, selected && selected->ID == row->ID);
}

}  // namespace

ORU_REGISTER_VIEW(EquipLevelStarView);
ORU_REGISTER_VIEW(EquipLevelStarResultView);
ORU_REGISTER_VIEW(EquipLevelStarTipView);

// ---- tab

Vell::Task<void> EquipLevelStarView::OnPreload() {
    const std::weak_ptr<UIView> weak = weak_from_this();
    co_await UIView::OnPreload();
    // The material is loaded once per view; a failed load leaves it unset, so a later preload
    // tries again.
    if (_uigaryMat.IsSet()) co_return;
    const Vell::Ref<Vell::Object> gray =
        co_await Oru::Core::Manager::ResManager::LoadAssetAsync<Vell::Material>("UIGray");
    // The view may be destroyed while the load is pending, so the result is stored only through a
    // locked pointer.
    const auto self = std::dynamic_pointer_cast<EquipLevelStarView>(weak.lock());
    if (!self) co_return;
    // A failed load is only logged. The maxed button then gets an empty material and is told apart
    // by its label and text colour alone.
    if (!gray.IsSet()) Vell::Log::Error("EquipLevelStarView: the material \"UIGray\" could not be loaded");
    self->_uigaryMat = gray;
}

void EquipLevelStarView::OnCreate() {
    UIView::OnCreate();
    const auto& c = controller();
    if (!c.IsAlive()) {
        Vell::Log::Error("EquipLevelStarViewController is null");
        return;
    }
    _equipModel = Model();
    _equipSystem = GameArchitecture::Interface().GetSystem<EquipSystem>();
    Forg::BindCardRules(c->EquipInfoItem, [] {
        const cfg::Vertical* v = EquipVertical();
        return v ? std::string(v->EquipLevelStarRule().view()) : std::string();
    });
    // The numbers 0 and 1 are table positions for Catalyst. The cost buttons change the selection,
    // while the item buttons just show the item.
    StaticHelper::BtnAddlistener(c->Cost1Btn, BindWeak(this, [](EquipLevelStarView& v) { v.SelectCost(0); }));
    StaticHelper::BtnAddlistener(c->Cost2Btn, BindWeak(this, [](EquipLevelStarView& v) { v.SelectCost(1); }));
    StaticHelper::BtnAddlistener(c->Item1Btn,
                                 BindWeak(this, [](EquipLevelStarView& v) { v.ShowCostItem(0); }));
    StaticHelper::BtnAddlistener(c->Item2Btn,
                                 BindWeak(this, [](EquipLevelStarView& v) { v.ShowCostItem(1); }));
    StaticHelper::BtnAddlistener(c->LevelStarBtn,
                                 BindWeak(this, [](EquipLevelStarView& v) { v.LevelStarBtnOnclick(); }));
    StaticHelper::BtnAddlistener(c->LevelStarTipBtn,
                                 BindWeak(this, [](EquipLevelStarView& v) { v.LevelStarTipBtnOnclick(); }));
    RegisterUntilDestroyed<EquipLevelStarEvent>(
        c->gameObject(),
        BindWeak(this, [](EquipLevelStarView& v, const EquipLevelStarEvent&) { v.RefreshView(); }));
    Oru::Core::EventSystems::IUnregisterExtension::UnregisterWhenGameObjectDestroyed(
        Oru::Core::EventSystems::TypeEventSystem::Global().Register<ChangeForgEquipEvent>(BindWeak(
            this, [](EquipLevelStarView& v, const ChangeForgEquipEvent& e) { v.ChangeEquipData(e); })),
        c->gameObject());
}

void EquipLevelStarView::OnShow() {
    UIView::OnShow();
    const auto p = param();
    _equipItemData = p ? p->equipItemData : nullptr;
    // Each show goes back to the first catalyst, dropping an earlier choice. An empty table leaves
    // null, which counts as no catalyst with ratio 0.
    _costItemCfg = Catalyst(0);
    RefreshView();
}

void EquipLevelStarView::ChangeEquipData(const ChangeForgEquipEvent& e) {
    // The event's record lives only while it is sent; the model's is kept.
    _equipItemData =
        e.equipItemData && _equipModel ? _equipModel->GetEquipItemData(e.equipItemData->Uid) : nullptr;
    RefreshView();
}

void EquipLevelStarView::SelectCost(std::size_t row) {
    // An unknown position keeps the previous selection.
    if (const CatalystCfg* cfg = Catalyst(row)) _costItemCfg = cfg;
    RefreshView();
}

void EquipLevelStarView::ShowCostItem(std::size_t row) {
    const CatalystCfg* cfg = Catalyst(row);
    if (const auto items = Common::ItemManager::Instance(); items && cfg)
        items->ShowItem(cfg->ID, std::int64_t{1});
}

void EquipLevelStarView::RefreshView() {
    const auto& c = controller();
    const cfg::Equip::EquipItemCfg* cfg = _equipItemData ? _equipItemData->GetCfg() : nullptr;
    // A non-null part implies that the piece, its config and the model are all present, so after
    // the check below they are used without further tests.
    const EquipPartData* part = cfg && _equipModel ? _equipModel->GetEquipPartData(cfg->PartType) : nullptr;
    if (!c.IsAlive() || !part) return;
    const std::int32_t last = LastLevel();
    const StarCfg* capRow = StarRow(_equipModel->GetLevelStarLimit());
    // Clamped so that a maxed part still finds a row: with a last level of 30, level 12 reads row
    // 13 and level 30 reads row 30.
    const StarCfg* nextRow = StarRow(std::min(last, part->AwakeLevel + 1));
    SetText(c->LevelLImit, std::to_string(capRow ? capRow->Star : 0));
    if (capRow) Forg::SetStarSprite(c->LevelLImitImage, capRow->Quality);
    if (c->EquipInfoItem.IsAlive()) c->EquipInfoItem->RefreshView(*_equipItemData);

    // The catalyst's share is kept apart from the base chance, both in the texts and in the bars,
    // and is never added into one figure.
    const std::int64_t catalyst = _costItemCfg ? _costItemCfg->EnhanceRatio : 0;
    // The part's own stored ratio goes into the base chance along with the next level's row.
    const std::int64_t chance = cfg::Rules::StarChancePercent(nextRow, part->LevelStarEnhanceRatio);
    SetText(c->Ratio, StringFormat::Format("{0}%", chance));
    SetText(c->EnhanceRatio, StringFormat::Format("+{0}%", catalyst));
    SetChanceBars(c->Process, c->Process1, chance, catalyst);

    SetText(c->MainAttrName,
            _equipSystem ? _equipSystem->GetEquipAttrTypeName(cfg->MainAttrType) : std::string());
    SetText(c->MainAttrValue, StaticHelper::LongFormat(_equipItemData->GetLevelStarAttr(part->AwakeLevel)));
    const bool isMax = part->AwakeLevel >= last;
    // At the top there is no next level to query, so the text is fixed.
    SetText(c->TarMainAttrValue,
            isMax ? std::string("Max")
                  : StaticHelper::LongFormat(_equipItemData->GetLevelStarAttr(part->AwakeLevel + 1)));

    DrawCatalyst({c->Cost1Name, c->Cost1Bg, c->Cost1Icon, c->Cost1Count, c->Cost1Ratio, c->Cost1Select},
                 Catalyst(0), _costItemCfg);
    DrawCatalyst({c->Cost2Name, c->Cost2BG, c->Cost2Icon, c->Cost2Count, c->Cost2Ratio, c->Cost2Select},
                 Catalyst(1), _costItemCfg);

    SetText(c->LevelStarTxt, isMax ? "已满星" : "升星",
            isMax ? Vell::Color(0.5f, 0.5f, 0.5f, 1) : Vell::Color(1, 1, 1, 1));
    if (c->LevelStarBtn.IsAlive())
        if (const auto image = c->LevelStarBtn->gameObject()->GetComponent<Vell::Image>(); image.IsSet())
            image->material = isMax ? _uigaryMat : Vell::Ref<Vell::Object>();
}

void EquipLevelStarView::LevelStarBtnOnclick() {
    const cfg::Equip::EquipItemCfg* cfg = _equipItemData ? _equipItemData->GetCfg() : nullptr;
    const EquipPartData* part = cfg && _equipModel ? _equipModel->GetEquipPartData(cfg->PartType) : nullptr;
    // The grey look does not disable the button, so the top level is refused here before any
    // request goes out.
    if (!part || !_equipSystem || part->AwakeLevel >= LastLevel()) return;
    // Id 0 and ratio 0 are sent on when no catalyst is selected.
    const std::int32_t costId = _costItemCfg ? _costItemCfg->ID : 0;
    const std::int64_t ratio = _costItemCfg ? _costItemCfg->EnhanceRatio : 0;
    _equipSystem->EquipLevelStar(
        cfg->PartType, costId, BindWeak(this, [ratio](EquipLevelStarView& v, bool isSuc) {
            auto p = std::make_shared<EquipLevelStarResultViewParams>();
            p->equipItemData = v._equipItemData;
            p->IsSuc = isSuc;
            p->EnhanceRatio = ratio;
            Oru::Core::UI::UIManager::Instance()->OpenView(typeid(EquipLevelStarResultView), p).Forget();
        }));
}

void EquipLevelStarView::LevelStarTipBtnOnclick() {
    const std::int32_t last = LastLevel();
    bool anyBelow = false;
    // One part below the top is enough to open the tip: with a last level of 30, levels 30, 30 and
    // 29 open it. Null entries are skipped.
    if (_equipModel)
        for (const EquipPartData* part : _equipModel->GetEquipPartDatas())
            anyBelow = anyBelow || (part && part->AwakeLevel < last);
    if (!anyBelow) {
        StaticHelper::ShowToast("装备已全部满星！");
        return;
    }
    EquipLevelStarTipView::Open();
}

// ---- result

void EquipLevelStarResultView::OnShow() {
    UIView::OnShow();
    const auto& c = controller();
    const auto p = param();
    const EquipItemPtr piece = p ? p->equipItemData : nullptr;
    const cfg::Equip::EquipItemCfg* cfg = piece ? piece->GetCfg() : nullptr;
    const EquipModel* model = Model();
    // The level is read from the model at show time; the params carry just the piece, the outcome
    // and the ratio. A non-null part also proves that p and piece are set.
    const EquipPartData* part = cfg && model ? model->GetEquipPartData(cfg->PartType) : nullptr;
    if (!c.IsAlive() || !part) return;
    Forg::RefreshPiece(
        {c->EquipQualityBg, c->EquipIcon, c->EquipLevel, c->EquipLockGme, c->StepTxt, c->SuitIcon}, *piece);
    const StarCfg* row = StarRow(part->AwakeLevel);
    const std::int32_t stars = row ? row->Star : 0;
    StaticHelper::SetTranChild(c->StarTran, stars);
    // Without a star row the count is 0 and no star is drawn. The childCount test keeps GetChild
    // in range if there are fewer children than stars.
    for (int i = 0; row && c->StarTran.IsAlive() && i < stars && i < c->StarTran->childCount(); ++i)
        Forg::SetStarSprite(c->StarTran->GetChild(i)->gameObject()->GetComponent<Vell::Image>(),
                            row->Quality);
    SetShown(c->SuccessGme, p->IsSuc);
    SetShown(c->FailGme, !p->IsSuc);
    // The success branch returns early, so the chance texts and bars below are filled only after a
    // failure.
    if (p->IsSuc) {
        SetText(c->AttrName, Forg::AttrName(cfg->MainAttrType));
        SetText(c->AttrValue, "+" + StaticHelper::LongFormat(piece->GetLevelStarAttr(part->AwakeLevel)));
        Forg::PlayOnce(c->SuccessSk, "PGFX_204");
        return;
    }
    const StarCfg* next = StarRow(part->AwakeLevel + 1);
    // Calculated from the part's ratio as it stands now, so this is the chance of the next try,
    // not of the one that failed.
    const std::int64_t chance = cfg::Rules::StarChancePercent(next, part->LevelStarEnhanceRatio);
    SetText(c->Ratio, StringFormat::Format("{0}%", chance));
    SetText(c->EnhanceRatio, StringFormat::Format("+{0}%", p->EnhanceRatio));
    SetChanceBars(c->Process, c->Process1, chance, p->EnhanceRatio);
    Forg::PlayOnce(c->FailSk, "PGFX_205");
}

// ---- star-cap tip

void EquipLevelStarTipView::Open() {
    Oru::Core::UI::UIManager::Instance()->OpenView(typeid(EquipLevelStarTipView)).Forget();
}

void EquipLevelStarTipView::OnCreate() {
    UIView::OnCreate();
    if (const auto& c = controller(); c.IsAlive())
        StaticHelper::BtnAddlistener(c->CertatinBtn,
                                     BindWeak(this, [](EquipLevelStarTipView& v) { v.Close(); }));
}

void EquipLevelStarTipView::OnShow() {
    UIView::OnShow();
    const auto& c = controller();
    const EquipModel* model = Model();
    if (!c.IsAlive() || !model) return;
    const std::int32_t cap = model->GetLevelStarLimit();
    const StarCfg* cur = StarRow(cap);
    // At the highest cap both sides show the same row: cap 30 with last level 30 reads row 30
    // twice.
    const StarCfg* tar = StarRow(std::min(cap + 1, LastLevel()));
    // With either row missing the popup stays open, but its texts and images are not updated.
    if (!cur || !tar) {
        Vell::Log::Warning(StringFormat::Format("EquipLevelStarTipView: no star row for level {0}", cap));
        return;
    }
    SetText(c->CurStar, std::to_string(cur->Star));
    SetText(c->TarStar, std::to_string(tar->Star));
    Forg::SetStarSprite(c->CurImg, cur->Quality);
    Forg::SetStarSprite(c->TarImg, tar->Quality);
    const auto* rank = Forg::Rank(cur->Quality);
    // The tip names the current cap as the goal. Without a rank row the quality name is left out,
    // so Star 5 gives just "5星".
    SetText(c->Tip,
            StringFormat::Format("将6件装备升至{0}{1}星后可以解锁星级上限",
                                 rank ? std::string(rank->QualityName.view()) : std::string(), cur->Star));
}

}  // namespace App::Runtime::Equipment
