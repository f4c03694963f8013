/*
 * Drives one equipment slot: Init finds the widgets under the slot's node and hooks up its button,
 * then OnRefresh shows either the add marker or the worn piece. OnRefresh also stores the piece
 * that a later click opens the tip for. CanGrow decides the arrow from the model's data and the
 * system's hooks, and touches no widget.
 */
#include "App/Runtime/Equipment/Views/EquipWearItem.h"

#include <algorithm>
#include <string>

#include "App/Runtime/Common/StaticHelper.h"
#include "App/Runtime/Common/Views/FeatureViewKit.h"
#include "App/Runtime/Common/Views/ViewHelpers.h"
#include "App/Runtime/Equipment/Views/EquipViewHelpers.h"

namespace App::Runtime::Equipment {
namespace {

using namespace Common::ViewKit;
using namespace ViewSupport;

// Passed to IsUnlockFunction; until that id is unlocked, jewels cannot light the arrow.
constexpr std::int32_t kJewelFunctionId = 19;

}  // namespace

void EquipWearItem::Init(const Vell::Ref<Vell::Transform>& itemGme, bool IsOnclick) {
    _isOnclick = IsOnclick;
    if (!itemGme.IsAlive()) return;
    _rootGme = itemGme->gameObject();
    _rootRect = _rootGme->GetComponent<Vell::RectTransform>();
    _itemBtn = _rootGme->GetComponent<Vell::Button>();
    _addGme = Part<Vell::GameObject>(itemGme, "Addbg");
    _equipInfo = Part<Vell::GameObject>(itemGme, "Info");
    // The paths must match the prefab's node names; a missing node gives an empty reference.
    _qualiyBg = Part<Vell::Image>(itemGme, "Info/IconQualityBG");
    _icon = Part<Vell::Image>(itemGme, "Info/Icon");
    _level = Part<Vell::UI::Text>(itemGme, "Info/LevelTxt");
    _lock = Part<Vell::GameObject>(itemGme, "Info/Lock");
    _suitTypeImg = Part<Vell::Image>(itemGme, "Info/SuitIcon");
    _stepTxt = Part<Vell::UI::Text>(itemGme, "Info/Step/Step");
    _levelUpArrow = Part<Vell::GameObject>(itemGme, "Info/LevelUpArrow");
    _ssrEffect = Part<Vell::GameObject>(itemGme, "Info/SSREffect");
    _urEffect = Part<Vell::GameObject>(itemGme, "Info/UREffect");
    // The slot lives as long as the screen that owns this object and its widget.
    Common::StaticHelper::BtnAddlistener(_itemBtn, [this] { OnClick(); });
}

void EquipWearItem::OnClick() const {
    if (!_isWear || !_isOnclick || !_equipItemData) return;
    if (EquipSystem* s = System()) s->ShowEquipItemTipByUid(_equipItemData->Uid, false, true, false);
}

bool EquipWearItem::CanGrow(const EquipItemData& piece) {
    EquipSystem* s = System();
    EquipModel* m = Model();
    if (!s || !m) return false;
    // At the level limit the costs are skipped and the jewel check alone decides. Costs that
    // cannot be paid fall through to it as well.
    if (!s->EquipLevelIsLimit(piece.Uid)) {
        // An empty cost list passes, a level that no cost row prices included.
        const auto costs = s->GetEquipLevelUpCostItems(piece);
        if (std::all_of(costs.begin(), costs.end(), [s](const cfg::item::Simple& c) {
                return s->Hooks.IsEnough && s->Hooks.IsEnough(c.Id, c.Num);
            }))
            return true;
    }
    const cfg::Equip::EquipItemCfg* cfg = piece.GetCfg();
    if (!cfg) return false;
    const EquipPartData* part = m->GetEquipPartData(cfg->PartType);
    const std::size_t worn = part ? part->EquipJewelDatas.size() : 0;
    // The count is clamped at 0 before the cast, as -1 would become a huge unsigned number and
    // look like endless room. With room for 3 and 3 worn, the answer is false.
    if (worn >= static_cast<std::size_t>(std::max(cfg->WearJewelCount, 0))) return false;
    if (!s->Hooks.IsUnlockFunction || !s->Hooks.IsUnlockFunction(kJewelFunctionId)) return false;
    const auto& jewels = m->GetJewelDatas();
    // One jewel is enough, if it is not worn and its attribute matches the piece's main attribute.
    return std::any_of(jewels.begin(), jewels.end(), [cfg](const std::shared_ptr<EquipJewelData>& j) {
        const cfg::Equip::EquipJewelCfg* row = j ? j->GetCfg() : nullptr;
        return row && !j->IsWear && row->AttrType == cfg->MainAttrType;
    });
}

void EquipWearItem::OnRefresh(const EquipItemPtr& piece) {
    _equipItemData = piece;
    _isWear = piece != nullptr;
    SetShown(_addGme, !_isWear);
    SetShown(_equipInfo, _isWear);
    // The arrow is turned off before the early return, so an emptied slot does not keep it.
    SetShown(_levelUpArrow, false);
    if (!piece) return;
    SetShown(_levelUpArrow, CanGrow(*piece));
    SetItemLook(*piece, _icon, _qualiyBg);
    const cfg::Equip::EquipItemCfg* cfg = piece->GetCfg();
    const EquipModel* m = Model();
    const EquipPartData* part = cfg && m ? m->GetEquipPartData(cfg->PartType) : nullptr;
    // The level belongs to the part the piece is worn on, not to the piece, so another piece of
    // that part shows the same level; without a part record it reads "+0".
    SetText(_level, "+" + std::to_string(part ? part->StrengthLevel : 0));
    SetShown(_lock, piece->IsLock);
    SetText(_stepTxt, StepText(*piece));
    SetSuit(*piece, _suitTypeImg);
    const cfg::Items::ItemCfg* item = ItemOf(*piece);
    // IsUR means strictly above SSR, so at most one of the two effects is on, and neither without
    // an item.
    SetShown(_ssrEffect, IsSSR(item));
    SetShown(_urEffect, IsUR(item));
}

}  // namespace App::Runtime::Equipment
