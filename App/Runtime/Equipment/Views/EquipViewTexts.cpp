/*
 * Formats the secondary lines and jewels that several equipment views show, and colours or finds
 * their widgets. The jewel's name, colour and sprites go through one item lookup, so they agree on
 * the same record, while its attribute text needs just the jewel row. Without an item the name is
 * empty and the colour white.
 */
#include "App/Runtime/Equipment/Views/EquipViewTexts.h"

#include "App/Config/ConfigManager.h"
#include "App/Config/Gen/TableClasses.h"
#include "App/Config/Tables.h"
#include "App/Runtime/Common/GameArchitecture.h"
#include "App/Runtime/Common/ItemCfgEx.h"
#include "App/Runtime/Common/StaticHelper.h"
#include "App/Runtime/Common/Views/FeatureViewKit.h"
#include "App/Runtime/Common/Views/ViewHelpers.h"
#include "App/Runtime/Equipment/EquipItemData.h"
#include "App/Runtime/Equipment/EquipModel.h"
#include "App/Runtime/Equipment/EquipSystem.h"
#include "Vell/Lang/StringFormat.h"

namespace App::Runtime::Equipment::EquipViewTexts {
namespace {

using namespace Common::ViewKit;
using Forg::AttrName;

// Prefers the reference already linked on the row and searches the item table by Itemid when that
// is null; the result can still be null, so callers check it.
const cfg::Items::ItemCfg* JewelItem(const cfg::Equip::EquipJewelCfg& jewel) {
    if (jewel.Itemid_Ref) return jewel.Itemid_Ref;
    const cfg::Tables* t = Tables();
    return t && t->Item() ? t->Item()->GetOrDefault(jewel.Itemid) : nullptr;
}

}  // namespace

std::string SecondaryValueText(const EquipItemData& piece, cfg::Role::AttrType type, bool plus) {
    std::string text = Forg::SecondaryText(type, piece.GetSecondaryAttrValue(type));
    // The sign is added only on request: a line formatted as "5.2%" becomes "+5.2%" with plus and
    // stays "5.2%" without it, as the wash rows ask.
    return plus ? "+" + text : text;
}

Vell::Color JewelNameColor(const cfg::Equip::EquipJewelCfg& jewel) {
    const auto* item = JewelItem(jewel);
    return item ? Common::QualityColor(item->Quality) : Vell::Color::white();
}

std::string JewelName(const cfg::Equip::EquipJewelCfg& jewel) {
    const auto* item = JewelItem(jewel);
    return item ? std::string(item->Name) : std::string();
}

std::string JewelAttrText(const cfg::Equip::EquipJewelCfg& jewel) {
    return AttrName(jewel.AttrType) + "+" + StaticHelper::LongFormat(jewel.AttrValue, false, false);
}

void SetJewelSprites(const cfg::Equip::EquipJewelCfg& jewel, const Vell::Ref<Vell::Image>& frame,
                     const Vell::Ref<Vell::Image>& icon) {
    // Without an item both images keep the sprites they had; nothing is cleared here.
    const auto* item = JewelItem(jewel);
    if (item == nullptr) return;
    if (frame.IsAlive()) Common::ItemCfgEx::SetItemCubeBgKyeSprite(*item, frame);
    if (icon.IsAlive()) Common::ItemCfgEx::SetItemIconSprite(*item, icon);
}

void SetColor(const Vell::Ref<Vell::UI::Text>& text, const Vell::Color& color) {
    if (text.IsAlive()) text->color(color);
}

Vell::Ref<Vell::Transform> Child(const Vell::Ref<Vell::Transform>& node, const char* path) {
    return node.IsAlive() ? node->Find(path) : Vell::Ref<Vell::Transform>();
}

}  // namespace App::Runtime::Equipment::EquipViewTexts
