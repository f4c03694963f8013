#pragma once
#include <memory>
#include <string>

#include "App/Config/Gen/Records.h"
#include "App/Runtime/Equipment/Views/EquipForgWidgets.h"
#include "Vell/Core/GameObject.h"
#include "Vell/Core/Transform.h"
#include "Vell/UI/Image.h"
#include "Vell/UI/Text.h"

namespace App::Runtime::Equipment {

class EquipItemData;

// What the equipment's cards, tabs and lists write the same way.
namespace EquipViewTexts {

// "+5.2%" for a percentage type, "+1234" (big-number text of the whole part) otherwise.
std::string SecondaryValueText(const EquipItemData& piece, cfg::Role::AttrType type, bool plus);
// The jewel's item name in its quality colour, and "<attribute>+<value>".
Vell::Color JewelNameColor(const cfg::Equip::EquipJewelCfg& jewel);
std::string JewelName(const cfg::Equip::EquipJewelCfg& jewel);
std::string JewelAttrText(const cfg::Equip::EquipJewelCfg& jewel);
void SetJewelSprites(const cfg::Equip::EquipJewelCfg& jewel, const Vell::Ref<Vell::Image>& frame,
                     const Vell::Ref<Vell::Image>& icon);

void SetColor(const Vell::Ref<Vell::UI::Text>& text, const Vell::Color& color);
Vell::Ref<Vell::Transform> Child(const Vell::Ref<Vell::Transform>& node, const char* path);
inline Vell::Ref<Vell::GameObject> ChildObject(const Vell::Ref<Vell::Transform>& node, const char* path) {
    const auto t = Child(node, path);
    return t.IsSet() ? t->gameObject() : Vell::Ref<Vell::GameObject>();
}

}  // namespace EquipViewTexts
}  // namespace App::Runtime::Equipment
