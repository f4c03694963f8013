#pragma once
#include <cstdint>
#include <functional>
#include <string>

#include "App/Config/Gen/Records.h"
#include "App/Runtime/Equipment/EquipModel.h"
#include "App/Runtime/Equipment/Views/EquipInfoItem.h"
#include "App/Runtime/Equipment/Views/EquipViewHelpers.h"
#include "Vell/Core/GameObject.h"
#include "Vell/UI/Image.h"
#include "Vell/UI/RectTransform.h"
#include "Vell/UI/Text.h"

// What the forge's tabs and popups draw alike.
namespace App::Runtime::Equipment::Forg {

template <class C>
Vell::Ref<C> ChildAs(const Vell::Ref<Vell::Transform>& root, const char* path) {
    return ViewSupport::Part<C>(root, path);
}

using ViewSupport::SetText;
void SetText(const Vell::Ref<Vell::UI::Text>& text, const std::string& value, Vell::Color colour);
// White when the bag holds `num` of the item, red otherwise.
Vell::Color CostColour(std::int32_t itemId, std::int64_t num);
// A secondary value in its attribute's unit: "12.5%" or a long number.
std::string SecondaryText(cfg::Role::AttrType type, float value);
// The attribute record of the type; null without one.
const cfg::Role::AttrCfg* AttrRecord(cfg::Role::AttrType type);
// Its name; empty without one.
std::string AttrName(cfg::Role::AttrType type);
// Width only; a bar of zero stays drawn as zero.
void SetWidth(const Vell::Ref<Vell::RectTransform>& bar, float width);
// Shows the node and plays its skeleton's animation of the same name once.
void PlayOnce(const Vell::Ref<Vell::GameObject>& node, const std::string& name);
const cfg::RankToResCfg* Rank(cfg::TypeQuality quality);
// The star sprite of the quality from "CommonAtlas".
void SetStarSprite(const Vell::Ref<Vell::Image>& image, cfg::TypeQuality quality);

// The card's tip button runs `onClick`, its only listener.
void BindCardTip(const Vell::Ref<EquipInfoItem>& card, std::function<void()> onClick);
// The card's tip button opens the rules of the Vertical table's text.
void BindCardRules(const Vell::Ref<EquipInfoItem>& card, std::function<std::string()> rules);

// The small piece of the popups: quality, icon, "+level", lock, "{0}阶", suit icon.
struct PieceWidgets {
    Vell::Ref<Vell::Image> Bg;
    Vell::Ref<Vell::Image> Icon;
    Vell::Ref<Vell::UI::Text> Level;
    Vell::Ref<Vell::GameObject> Lock;
    Vell::Ref<Vell::UI::Text> Step;
    Vell::Ref<Vell::Image> SuitIcon;
};
void RefreshPiece(const PieceWidgets& w, const EquipItemData& piece);

}  // namespace App::Runtime::Equipment::Forg
