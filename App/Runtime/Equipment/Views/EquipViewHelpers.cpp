/*
 * Turns an equipment piece's config and item records into what a cell shows: step label, icon,
 * quality square and suit badge. It also looks up the battle hero's name and opens screens by
 * name. Missing records give empty text or cleared images.
 */
#include "App/Runtime/Equipment/Views/EquipViewHelpers.h"

#include "App/Runtime/Common/ItemCfgEx.h"
#include "App/Runtime/Common/Queries/HeroQueries.h"
#include "App/Runtime/Common/Views/ViewHelpers.h"
#include "Oru/Core/UI/UIManager.h"
#include "Oru/Core/UI/UIViewRegistry.h"
#include "Vell/Core/Log.h"
#include "Vell/Lang/StringFormat.h"

namespace App::Runtime::Equipment::ViewSupport {

std::string StepText(const EquipItemData& piece) {
    const cfg::Equip::EquipItemCfg* cfg = piece.GetCfg();
    return cfg ? Vell::Lang::StringFormat::Format("{0}阶", cfg->Step) : std::string();
}

void SetItemLook(const EquipItemData& piece, const Vell::Ref<Vell::Image>& icon,
                 const Vell::Ref<Vell::Image>& qualityBg) {
    if (const cfg::Items::ItemCfg* item = ItemOf(piece)) {
        Common::ItemCfgEx::SetItemIconSprite(*item, icon);
        Common::ItemCfgEx::SetItemCubeBgKyeSprite(*item, qualityBg);
        return;
    }
    if (icon.IsAlive()) icon->sprite({});
    if (qualityBg.IsAlive()) qualityBg->sprite({});
}

// The badge is hidden for SuitType None and its sprite is left alone, so it is set again when a
// suit piece reuses the cell.
void SetSuit(const EquipItemData& piece, const Vell::Ref<Vell::Image>& suitIcon) {
    const bool shown = piece.SuitType != cfg::EquipSuitType::None;
    if (suitIcon.IsAlive()) suitIcon->gameObject()->SetActive(shown);
    if (shown) piece.SetSuitIcon(suitIcon);
}

std::string BattleHeroName() {
    auto* names = GameArchitecture::Interface().GetUtility<Common::IBattleHeroNameQueries>();
    return names ? names->GoIntoBattleHeroName() : std::string();
}

void OpenScreen(const std::string& name) {
    // The registry entry supplies just the default argument; without an entry or makeParam the
    // argument is null, and OpenByName's result decides whether the miss is logged.
    const auto* entry = Oru::Core::UI::UIViewRegistry::FindByName(name);
    if (!Oru::Core::UI::UIManager::OpenByName(name, entry && entry->makeParam ? entry->makeParam() : nullptr))
        Vell::Log::Info("equipment: " + name + " is not part of this build");
}

}  // namespace App::Runtime::Equipment::ViewSupport
