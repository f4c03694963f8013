#include "App/Runtime/Equipment/Views/EquipForgWidgets.h"

#include <memory>
#include <utility>

#include "App/Config/Gen/TableClasses.h"
#include "App/Config/Tables.h"
#include "App/Runtime/Common/GameArchitecture.h"
#include "App/Runtime/Common/ItemCfgEx.h"
#include "App/Runtime/Common/ItemManager.h"
#include "App/Runtime/Common/StaticHelper.h"
#include "App/Runtime/Common/Views/ViewHelpers.h"
#include "App/Runtime/Equipment/EquipSystem.h"
#include "App/Runtime/Equipment/EquipValues.h"
#include "Oru/Core/Extensions/ColorExtension.h"
#include "Vell/Anim/SkeletonGraphic.h"
#include "Vell/Core/Log.h"
#include "Vell/Lang/StringFormat.h"
#include "Vell/UI/Selectable.h"

namespace App::Runtime::Equipment::Forg {
namespace {

using Common::SetShown;
using Common::StaticHelper;
using Vell::Lang::StringFormat;

const EquipPartData* PartOf(const cfg::Equip::EquipItemCfg* cfg) {
    const auto* model = GameArchitecture::Interface().GetModel<EquipModel>();
    return cfg && model ? model->GetEquipPartData(cfg->PartType) : nullptr;
}

Vell::Color Html(const cfg::Text& text) {
    return Oru::Core::Extensions::ColorExtension::HtmlStringToColor(text.view(), Vell::Color::white());
}

}  // namespace

void SetText(const Vell::Ref<Vell::UI::Text>& text, std::string value) {
    if (text.IsAlive()) text->text(std::move(value));
}

void SetText(const Vell::Ref<Vell::UI::Text>& text, std::string value, Vell::Color colour) {
    if (!text.IsAlive()) return;
    text->text(std::move(value));
    text->color(colour);
}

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
    if (row && row->IsPercentage == 1) return StringFormat::Format("{0:0.0}%", value * 100.0f);
    return StaticHelper::LongFormat(static_cast<std::int64_t>(value));
}

void SetWidth(const Vell::Ref<Vell::RectTransform>& bar, float width) {
    if (bar.IsAlive()) bar->sizeDelta(Vell::Vector2(width, bar->sizeDelta().y));
}

void PlayOnce(const Vell::Ref<Vell::GameObject>& node, const std::string& name) {
    if (!node.IsAlive()) return;
    node->SetActive(true);
    Vell::Ref<Vell::SkeletonGraphic> skeleton = node->GetComponent<Vell::SkeletonGraphic>();
    if (!skeleton.IsSet()) skeleton = node->AddComponent<Vell::SkeletonGraphic>();
    // The node owns the skeleton, so the load's handler may hold it by pointer.
    Vell::SkeletonGraphic* raw = skeleton.get();
    skeleton->SetData(name, [raw, name](bool loaded) {
        if (!loaded || !raw->skeletonDataAsset.IsSet() || !raw->skeletonDataAsset->FindAnimation(name)) {
            Vell::Log::Warning("equipment: no animation \"" + name + "\"");
            return;
        }
        raw->SetAnimation(0, name, false);
    });
}

const cfg::RankToResCfg* Rank(cfg::TypeQuality quality) {
    const cfg::Tables* t = EquipTables();
    return t && t->RankToRes() ? t->RankToRes()->GetOrDefault(quality) : nullptr;
}

void SetStarSprite(const Vell::Ref<Vell::Image>& image, cfg::TypeQuality quality) {
    if (const auto* rank = Rank(quality))
        StaticHelper::SetImageSpriteByRes(image, "CommonAtlas", std::string(rank->QualityStar.view()));
}

void RefreshCard(const Vell::Ref<Vell::Transform>& card, const EquipItemPtr& piece) {
    if (!card.IsAlive() || !piece) return;
    const cfg::Equip::EquipItemCfg* cfg = piece->GetCfg();
    if (!cfg) {
        Vell::Log::Warning(StringFormat::Format("equipment: piece {0} has no Equips row", piece->Cid));
        return;
    }
    const EquipPartData* part = PartOf(cfg);
    if (cfg->ItemID_Ref) {
        Common::ItemCfgEx::SetItemCubeBgKyeSprite(*cfg->ItemID_Ref, ChildAs<Vell::Image>(card, "QualityBG"));
        Common::ItemCfgEx::SetItemIconSprite(*cfg->ItemID_Ref, ChildAs<Vell::Image>(card, "Icon"));
        Common::ItemCfgEx::SetItemRankKey1BgSprite(*cfg->ItemID_Ref,
                                                   ChildAs<Vell::Image>(card, "QualityImgBG"));
        Common::ItemCfgEx::SetItemRankKey1Sprite(*cfg->ItemID_Ref, ChildAs<Vell::Image>(card, "QualityImg"));
    }
    if (const auto lock = card->Find("LockGme"); lock.IsSet()) lock->gameObject()->SetActive(piece->IsLock);
    SetText(ChildAs<Vell::UI::Text>(card, "Step"), StringFormat::Format("+{0}阶", cfg->Step));
    SetText(ChildAs<Vell::UI::Text>(card, "StrengthLevel"),
            StringFormat::Format("+{0}", part ? part->StrengthLevel : 0));
    const auto* rank = Rank(cfg->Quality);
    SetText(ChildAs<Vell::UI::Text>(card, "Name"), cfg->ItemID_Ref ? std::string(cfg->ItemID_Ref->Name) : "",
            rank ? Html(rank->QualityColor) : Vell::Color::white());
    const auto [stepName, stepQuality] = EquipSystem::GetQualityStepName(*piece);
    const auto* stepRank = Rank(stepQuality);
    SetText(ChildAs<Vell::UI::Text>(card, "QualityStep"), "【" + stepName + "】",
            stepRank ? Html(stepRank->QualityColor) : Vell::Color::white());
    const cfg::Tables* t = EquipTables();
    const auto* star =
        part && t && t->EquipLevelStar() ? t->EquipLevelStar()->GetOrDefault(part->AwakeLevel) : nullptr;
    const auto stars = card->Find("StarRoot");
    if (!stars.IsSet()) return;
    StaticHelper::SetTranChild(stars, star ? star->Star : 0);
    if (!star) return;
    for (int i = 0; i < star->Star && i < stars->childCount(); ++i)
        SetStarSprite(stars->GetChild(i)->gameObject()->GetComponent<Vell::Image>(), star->Quality);
}

void BindCardRules(const Vell::Ref<Vell::Transform>& card, std::function<std::string()> rules) {
    StaticHelper::BtnAddlistener(ChildAs<Vell::Button>(card, "TipBtn"),
                                 [rules = std::move(rules)] { StaticHelper::ShowRuleView(rules()); });
}

void RefreshPiece(const PieceWidgets& w, const EquipItemData& piece) {
    const cfg::Equip::EquipItemCfg* cfg = piece.GetCfg();
    if (cfg && cfg->ItemID_Ref) {
        Common::ItemCfgEx::SetItemCubeBgKyeSprite(*cfg->ItemID_Ref, w.Bg);
        Common::ItemCfgEx::SetItemIconSprite(*cfg->ItemID_Ref, w.Icon);
    }
    const EquipPartData* part = PartOf(cfg);
    SetText(w.Level, StringFormat::Format("+{0}", part ? part->StrengthLevel : 0));
    SetShown(w.Lock, piece.IsLock);
    SetText(w.Step, StringFormat::Format("{0}阶", cfg ? cfg->Step : 0));
    const bool suit = piece.SuitType != cfg::EquipSuitType::None;
    if (w.SuitIcon.IsAlive()) SetShown(w.SuitIcon->gameObject(), suit);
    if (suit) piece.SetSuitIcon(w.SuitIcon);
}

}  // namespace App::Runtime::Equipment::Forg
