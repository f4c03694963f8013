#include "App/Runtime/Equipment/Views/EquipViewTexts.h"

#include "App/Config/ConfigManager.h"
#include "App/Config/Gen/TableClasses.h"
#include "App/Config/Tables.h"
#include "App/Runtime/Common/GameArchitecture.h"
#include "App/Runtime/Common/ItemCfgEx.h"
#include "App/Runtime/Common/StaticHelper.h"
#include "App/Runtime/Equipment/EquipItemData.h"
#include "App/Runtime/Equipment/EquipModel.h"
#include "App/Runtime/Equipment/EquipSystem.h"
#include "Vell/Lang/StringFormat.h"

namespace App::Runtime::Equipment::EquipViewTexts {

using Common::StaticHelper;

const cfg::Role::AttrCfg* AttrRecord(cfg::Role::AttrType type) {
    const cfg::Tables* t = Oru::App::Config::ConfigManager::Tables();
    return t && t->Attr() ? t->Attr()->GetByKey(type) : nullptr;
}

std::string AttrName(cfg::Role::AttrType type) {
    const auto* record = AttrRecord(type);
    return record ? std::string(record->Name) : std::string();
}

std::string SecondaryValueText(const EquipItemData& piece, cfg::Role::AttrType type, bool plus) {
    const float v = piece.GetSecondaryAttrValue(type);
    const auto* record = AttrRecord(type);
    std::string text = record && record->IsPercentage == 1
                           ? Vell::Lang::StringFormat::Format("{0:0.0}%", v * 100.0f)
                           : StaticHelper::LongFormat(static_cast<std::int64_t>(v));
    return plus ? "+" + text : text;
}

namespace {
const cfg::Items::ItemCfg* JewelItem(const cfg::Equip::EquipJewelCfg& jewel) {
    if (jewel.Itemid_Ref) return jewel.Itemid_Ref;
    const cfg::Tables* t = Oru::App::Config::ConfigManager::Tables();
    return t && t->Item() ? t->Item()->GetOrDefault(jewel.Itemid) : nullptr;
}
}  // namespace

Vell::Color JewelNameColor(const cfg::Equip::EquipJewelCfg& jewel) {
    const auto* item = JewelItem(jewel);
    return item ? StaticHelper::GetColorByQuality(item->Quality) : Vell::Color::white();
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
    const auto* item = JewelItem(jewel);
    if (item == nullptr) return;
    if (frame.IsAlive()) Common::ItemCfgEx::SetItemCubeBgKyeSprite(*item, frame);
    if (icon.IsAlive()) Common::ItemCfgEx::SetItemIconSprite(*item, icon);
}

void ShowEquipCard(const Vell::Ref<Vell::Transform>& card, const std::shared_ptr<EquipItemData>& piece) {
    const auto* cfg = piece ? piece->GetCfg() : nullptr;
    const auto* item = cfg ? cfg->ItemID_Ref : nullptr;
    const auto name = ChildAs<Vell::UI::Text>(card, "Name");
    SetText(name, item ? std::string(item->Name) : std::string());
    if (cfg) SetColor(name, StaticHelper::GetColorByQuality(cfg->Quality));
    SetText(ChildAs<Vell::UI::Text>(card, "Step"),
            cfg ? Vell::Lang::StringFormat::Format("{0}阶", cfg->Step) : std::string());
    if (piece) {
        const auto [stepName, stepQuality] = EquipSystem::GetQualityStepName(*piece);
        const auto quality = ChildAs<Vell::UI::Text>(card, "QualityStep");
        SetText(quality, "【" + stepName + "】");
        SetColor(quality, StaticHelper::GetColorByQuality(stepQuality));
    }
    const auto* model = GameArchitecture::Interface().GetModel<EquipModel>();
    const auto* part = cfg && model ? model->GetEquipPartData(cfg->PartType) : nullptr;
    SetText(ChildAs<Vell::UI::Text>(card, "QualityBG/StrengthLevel"),
            part ? Vell::Lang::StringFormat::Format("+{0}", part->StrengthLevel) : std::string());
    if (const auto lock = ChildObject(card, "QualityBG/LockGme"); lock.IsAlive())
        lock->SetActive(piece && piece->IsLock);
    if (item) {
        Common::ItemCfgEx::SetItemCubeBgKyeSprite(*item, ChildAs<Vell::Image>(card, "QualityBG"));
        Common::ItemCfgEx::SetItemIconSprite(*item, ChildAs<Vell::Image>(card, "QualityBG/Icon"));
    }
}

void SetText(const Vell::Ref<Vell::UI::Text>& text, const std::string& value) {
    if (text.IsAlive()) text->text(value);
}

void SetColor(const Vell::Ref<Vell::UI::Text>& text, const Vell::Color& color) {
    if (text.IsAlive()) text->color(color);
}

Vell::Ref<Vell::Transform> Child(const Vell::Ref<Vell::Transform>& node, const char* path) {
    return node.IsAlive() ? node->Find(path) : Vell::Ref<Vell::Transform>();
}

}  // namespace App::Runtime::Equipment::EquipViewTexts
