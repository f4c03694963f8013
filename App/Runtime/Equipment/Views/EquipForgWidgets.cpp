/*
 * Small drawing helpers for the equipment screens: coloured text, attribute names and values, cost
 * colours, one-shot skeleton animations, card handlers and the look of a piece. Most of them look
 * up a config row or a manager and fall back to a neutral result when it is missing. They keep no
 * state of their own; PlayOnce alone finishes its work later, in a load callback.
 */
#include "App/Runtime/Equipment/Views/EquipForgWidgets.h"

#include <memory>
#include <utility>

#include "App/Config/Gen/TableClasses.h"
#include "App/Config/Rules/HeroRules.h"
#include "App/Config/Tables.h"
#include "App/Runtime/Common/GameArchitecture.h"
#include "App/Runtime/Common/ItemCfgEx.h"
#include "App/Runtime/Common/ItemManager.h"
#include "App/Runtime/Common/StaticHelper.h"
#include "App/Runtime/Common/Views/FeatureViewKit.h"
#include "App/Runtime/Common/Views/ViewHelpers.h"
#include "App/Runtime/Equipment/EquipSystem.h"
#include "App/Runtime/Equipment/EquipValues.h"
#include "Oru/Core/Extensions/ColorExtension.h"
#include "Oru/Core/Manager/Services/ResManager.h"
#include "Vell/Anim/SkeletonDataAsset.h"
#include "Vell/Anim/SkeletonGraphic.h"
#include "Vell/Core/Log.h"
#include "Vell/Lang/StringFormat.h"
#include "Vell/UI/Selectable.h"

namespace App::Runtime::Equipment::Forg {
namespace {

using namespace Common::ViewKit;
using Vell::Lang::StringFormat;

// The record belongs to the part and not to the piece, so pieces worn in the same part share it.
// Null when the config or the model is missing.
const EquipPartData* PartOf(const cfg::Equip::EquipItemCfg* cfg) {
    const auto* model = ViewSupport::Model();
    return cfg && model ? model->GetEquipPartData(cfg->PartType) : nullptr;
}

}  // namespace

void SetText(const Vell::Ref<Vell::UI::Text>& text, const std::string& value, Vell::Color colour) {
    if (!text.IsAlive()) return;
    text->text(value);
    text->color(colour);
}

// White when the player has enough of the item, red otherwise; a missing item manager also gives
// red.
Vell::Color CostColour(std::int32_t itemId, std::int64_t num) {
    const auto items = Common::ItemManager::Instance();
    return items && items->IsEnough(itemId, num) ? Vell::Color(1, 1, 1, 1) : Vell::Color(1, 0, 0, 1);
}

const cfg::Role::AttrCfg* AttrRecord(cfg::Role::AttrType type) {
    const cfg::Tables* t = EquipTables();
    return t && t->Attr() ? t->Attr()->GetByKey(type) : nullptr;
}

std::string AttrName(cfg::Role::AttrType type) {
    const cfg::Role::AttrCfg* row = AttrRecord(type);
    return row ? std::string(row->Name.view()) : std::string();
}

std::string SecondaryText(cfg::Role::AttrType type, float value) {
    const cfg::Role::AttrCfg* row = AttrRecord(type);
    // Percent attributes are stored as fractions: 0.125 becomes 12.5 and is shown as "12.5%".
    // Other attributes are shown as whole numbers.
    if (cfg::Rules::IsPercentAttr(row)) return StringFormat::Format("{0:0.0}%", value * 100.0f);
    return StaticHelper::LongFormat(ToInt64(value));
}

void SetWidth(const Vell::Ref<Vell::RectTransform>& bar, float width) {
    // Only the width changes; the height is read back from the bar.
    if (bar.IsAlive()) bar->sizeDelta(Vell::Vector2(width, bar->sizeDelta().y));
}

void PlayOnce(const Vell::Ref<Vell::GameObject>& node, const std::string& name) {
    if (!node.IsAlive()) return;
    // Must happen before the load, because the callback gives up when it finds the node inactive.
    node->SetActive(true);
    Vell::Ref<Vell::SkeletonGraphic> skeleton = node->GetComponent<Vell::SkeletonGraphic>();
    if (!skeleton.IsSet()) skeleton = node->AddComponent<Vell::SkeletonGraphic>();
    // Loaded through the resource manager rather than the skeleton's own load,
    // whose handler the skeleton keeps: a node hidden before it ends was never freed.
    Oru::Core::Manager::ResManager::LoadAssetAsync<Vell::SkeletonDataAsset>(
        name, [node, skeleton, name](Vell::Ref<Vell::SkeletonDataAsset> asset) {
            // The load may finish after the node was destroyed or hidden, and nothing should start
            // playing then.
            if (!node.IsAlive() || !skeleton.IsAlive() || !node->activeSelf()) return;
            // The same name is used for the asset and for the animation inside it, so both have to
            // exist.
            if (!asset.IsSet() || asset->FindAnimation(name) == nullptr) {
                Vell::Log::Warning("equipment: no animation \"" + name + "\"");
                return;
            }
            // The data is replaced only when it differs; the animation is restarted either way, so
            // calling again replays it.
            if (skeleton->skeletonDataAsset != asset) skeleton->SetData(asset);
            skeleton->Initialize(true);
            skeleton->SetAnimation(0, name, false);
        });
}

const cfg::RankToResCfg* Rank(cfg::TypeQuality quality) {
    const cfg::Tables* t = EquipTables();
    return t && t->RankToRes() ? t->RankToRes()->GetOrDefault(quality) : nullptr;
}

void SetStarSprite(const Vell::Ref<Vell::Image>& image, cfg::TypeQuality quality) {
    // A quality without a rank row leaves the image as it was.
    if (const auto* rank = Rank(quality))
        StaticHelper::SetImageSpriteByRes(image, "CommonAtlas", std::string(rank->QualityStar.view()));
}

void BindCardTip(const Vell::Ref<EquipInfoItem>& card, std::function<void()> onClick) {
    if (!card.IsAlive()) return;
    StaticHelper::BtnAddlistener(card->TipBtn, std::move(onClick));
}

// The rules text is produced on each click, not when bound, so it follows the state at that time.
// Whatever the function captures must still be valid then.
void BindCardRules(const Vell::Ref<EquipInfoItem>& card, std::function<std::string()> rules) {
    BindCardTip(card, [rules = std::move(rules)] { StaticHelper::ShowRuleView(rules()); });
}

void RefreshPiece(const PieceWidgets& w, const EquipItemData& piece) {
    const cfg::Equip::EquipItemCfg* cfg = piece.GetCfg();
    ViewSupport::SetItemLook(piece, w.Icon, w.Bg);
    const EquipPartData* part = PartOf(cfg);
    // The level is the part's strength level, so changing the piece keeps it: a part at 12 shows
    // "+12" for whichever piece is worn there, and a missing record shows "+0".
    SetText(w.Level, StringFormat::Format("+{0}", part ? part->StrengthLevel : 0));
    SetShown(w.Lock, piece.IsLock);
    SetText(w.Step, ViewSupport::StepText(piece));
    ViewSupport::SetSuit(piece, w.SuitIcon);
}

}  // namespace App::Runtime::Equipment::Forg
