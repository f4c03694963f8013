#pragma once
#include <string>
#include <string_view>

#include "App/Config/ConfigManager.h"
#include "App/Config/Gen/TableClasses.h"
#include "App/Config/Tables.h"
#include "App/Runtime/Common/GameArchitecture.h"
#include "App/Runtime/Common/Views/FeatureViewKit.h"
#include "App/Runtime/Equipment/EquipModel.h"
#include "App/Runtime/Equipment/EquipSystem.h"
#include "Vell/Core/GameObject.h"
#include "Vell/UI/Image.h"
#include "Vell/UI/Text.h"

// What the equipment screens share: the feature's model, system and tables,
// and the small widget steps each cell repeats.
namespace App::Runtime::Equipment::ViewSupport {

using namespace Common::ViewKit;

inline constexpr auto Model = &ModelOf<EquipModel>;
inline constexpr auto System = &SystemOf<EquipSystem>;

// The system's toast, so tests see what a screen refuses.
inline void Toast(const std::string& text) {
    if (EquipSystem* s = System(); s && s->Hooks.Toast) s->Hooks.Toast(text);
}

// The component on the node at `path` below `root`; empty when either is missing.
template <class T>
Vell::Ref<T> Part(const Vell::Ref<Vell::Transform>& root, std::string_view path) {
    if (!root.IsAlive()) return {};
    const Vell::Ref<Vell::Transform> t = path.empty() ? root : root->Find(path);
    if (!t.IsSet()) return {};
    if constexpr (std::is_same_v<T, Vell::GameObject>)
        return t->gameObject();
    else if constexpr (std::is_same_v<T, Vell::Transform>)
        return t;
    else
        return t->gameObject()->template GetComponent<T>();
}

inline const cfg::Items::ItemCfg* ItemOf(const EquipItemData& piece) {
    const cfg::Equip::EquipItemCfg* cfg = piece.GetCfg();
    return cfg ? cfg->ItemID_Ref : nullptr;
}

inline bool IsSSR(const cfg::Items::ItemCfg* item) {
    return item && item->Quality == cfg::TypeQuality::SSR;
}
inline bool IsUR(const cfg::Items::ItemCfg* item) {
    return item && static_cast<int>(item->Quality) > static_cast<int>(cfg::TypeQuality::SSR);
}

// "{0}阶" with the row's step; empty without a row.
std::string StepText(const EquipItemData& piece);
// Icon and quality square from the piece's item record, cleared without one,
// so a reused cell never keeps the last piece's look.
void SetItemLook(const EquipItemData& piece, const Vell::Ref<Vell::Image>& icon,
                 const Vell::Ref<Vell::Image>& qualityBg);
// Shown with its sprite when the piece belongs to a suit.
void SetSuit(const EquipItemData& piece, const Vell::Ref<Vell::Image>& suitIcon);
// The configured name of the hero that goes into battle; empty without one.
std::string BattleHeroName();
// Opens a registered screen by name with its default arguments; logs when
// this build has no such screen.
void OpenScreen(const std::string& name);

}  // namespace App::Runtime::Equipment::ViewSupport
