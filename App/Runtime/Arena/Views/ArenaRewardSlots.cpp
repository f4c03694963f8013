/*
 * Draws a list of rewards onto the children of one parent node and wires each child's button to
 * the item popup. Item data is looked up by id when drawing and again at the tap, so no table
 * pointer is kept in between.
 */
#include "App/Runtime/Arena/Views/ArenaRewardSlots.h"

#include "App/Config/Gen/TableClasses.h"
#include "App/Runtime/Common/ItemCfgEx.h"
#include "App/Runtime/Common/ItemManager.h"
#include "App/Runtime/Common/Views/FeatureViewKit.h"
#include "Vell/UI/Image.h"
#include "Vell/UI/Selectable.h"
#include "Vell/UI/Text.h"

namespace App::Runtime::Arena {

using namespace Common::ViewKit;

void FillArenaRewardSlots(const Vell::Ref<Vell::Transform>& parent,
                          const std::vector<ArenaRewardSlot>& rewards, bool bgChild,
                          const std::string& countPrefix) {
    if (!parent.IsAlive()) return;
    // The child count is set first, and the loop still stops at the smaller number: with 3 rewards
    // and 2 children it fills 2 and asks for no third.
    StaticHelper::SetTranChild(parent, static_cast<std::int32_t>(rewards.size()));
    auto* bag = Common::ItemManager::Instance().get();
    for (std::size_t i = 0; i < rewards.size() && static_cast<int>(i) < parent->childCount(); ++i) {
        const ArenaRewardSlot& reward = rewards[i];
        const Vell::Ref<Vell::Transform> cell = parent->GetChild(static_cast<int>(i));
        // A name the cell lacks gives an empty Ref, so a layout may leave out "num" or "icon".
        const auto child = [&cell](const char* name) {
            const auto t = cell->Find(name);
            return t.IsSet() ? t->gameObject() : Vell::Ref<Vell::GameObject>();
        };
        const cfg::Items::ItemCfg* item = bag->GetItemCfg(reward.Id);
        // Ids are captured by value because the caller's list may be gone when the button is
        // tapped.
        StaticHelper::BtnAddlistener(cell->gameObject()->GetComponent<Vell::Button>(),
                                     [id = reward.Id, special = reward.SpecialFuncIds] {
                                         auto* items = Common::ItemManager::Instance().get();
                                         if (const auto* cfg = items->GetItemCfg(id))
                                             items->ShowItem(id, cfg->Type, special, 1, true);
                                     });
        // Written before the item check, so an unknown id still shows its count.
        if (auto num = child("num"); num.IsSet())
            SetText(num->GetComponent<Vell::UI::Text>(), countPrefix + StaticHelper::LongFormat(reward.Num));
        if (!item) {
            Vell::Log::Warning("arena: a reward of unknown item " + std::to_string(reward.Id));
            continue;
        }
        if (auto icon = child("icon"); icon.IsSet())
            Common::ItemCfgEx::SetItemIconSprite(*item, icon->GetComponent<Vell::Image>());
        const auto bg = bgChild ? child("bg") : cell->gameObject();
        if (bg.IsSet()) Common::ItemCfgEx::SetItemCubeBgKyeSprite(*item, bg->GetComponent<Vell::Image>());
        const auto q = static_cast<std::int32_t>(item->Quality);
        const auto ssr = static_cast<std::int32_t>(cfg::TypeQuality::SSR);
        // Both marks are set for a known item, so a reused cell loses an old one: SSR quality
        // lights "SSR", a higher one "UR", a lower one neither.
        SetShown(child("SSR"), q == ssr);
        SetShown(child("UR"), q > ssr);
    }
}

}  // namespace App::Runtime::Arena
