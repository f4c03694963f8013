/*
 * Drives the privilege screen: the player's progress, one browsed level with its privilege lines,
 * and that level's gift. OnCreate fetches the model and system and wires the buttons, OnShow
 * selects the player's own level, and ChangeLevel moves the selection. Both end in Refresh, which
 * reads the config row of _selectedLevel and redraws the screen from it, handing lines to
 * PrivilegeScr and rewards to RefreshGift. A purchase goes from OnBuy to the system, and
 * PrivilegeBuyGiftEvent brings the buttons up to date through RefreshBuyButtons.
 */
#include "App/Runtime/Commerce/Views/PrivilegeView.h"

#include <algorithm>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "App/Config/Gen/TableClasses.h"
#include "App/Runtime/Commerce/PrivilegeEvents.h"
#include "App/Runtime/Commerce/PrivilegeModel.h"
#include "App/Runtime/Commerce/PrivilegeSystem.h"
#include "App/Runtime/Common/ItemCfgEx.h"
#include "App/Runtime/Common/ItemManager.h"
#include "App/Runtime/Common/Queries/EquipmentQueries.h"
#include "App/Runtime/Common/Queries/ProgressionQueries.h"
#include "App/Runtime/Common/RedDotEvents.h"
#include "App/Runtime/Common/Views/FeatureViewKit.h"
#include "Oru/Core/Extensions/ColorExtension.h"
#include "Oru/Core/UI/UIViewRegistry.h"
#include "Vell/Core/Log.h"
#include "Vell/Lang/StringFormat.h"

namespace App::Runtime::Commerce {
namespace {

using namespace Common::ViewKit;
using Vell::Lang::StringFormat;

// GiftHoldsEquipment compares item types with these two; an item of the random type is judged by
// what its pool holds.
constexpr std::int32_t kEquipItemType = 6;
constexpr std::int32_t kRandomItemType = 4;
// The ad-skip item, named in the advert privilege's line when adverts are paid with it.
constexpr std::int32_t kCharteredBookItem = 100027;

// Yields null when the tables or the item table are not there, so callers test the result before
// reading a name, type or icon.
const cfg::Items::ItemCfg* ItemOf(std::int32_t id) {
    const cfg::Tables* t = Tables();
    return t && t->Item() ? t->Item()->GetOrDefault(id) : nullptr;
}

// Compares keys only, not values: a privilege that merely grows from one level to the next still
// counts as present in the earlier row.
bool HasKey(const cfg::Shop::PrivilegeCfg& row, std::string_view key) {
    return std::any_of(row.Des.begin(), row.Des.end(),
                       [key](const cfg::PriviligeDesData& d) { return std::string_view(d.Key) == key; });
}

// A key without a description row has no line: an empty one would read as a gap.
std::optional<std::string> LineText(const cfg::PriviligeDesData& des) {
    // When adverts are paid with an item, a key containing this text takes the fixed sentence
    // below and needs no description row. Other keys are looked up in the description table, whose
    // text is a format that receives the value as {0}.
    const std::string_view key = des.Key;
    if (StaticHelper::WatchADByCostItem() && key.find("广告次数") != std::string_view::npos) {
        const cfg::Items::ItemCfg* item = ItemOf(kCharteredBookItem);
        // An unknown item gives an empty name, so the line still appears with its value.
        return StringFormat::Format("每使用1次{0}额外获得<color=#3EF84B>{1}</color>个万能古币",
                                    item ? std::string(item->Name) : std::string(), des.Value);
    }
    const cfg::Tables* t = Tables();
    const cfg::Shop::PrivilegeDesCfg* row =
        t && t->PrivilegeDes() ? t->PrivilegeDes()->GetByKey(key) : nullptr;
    if (!row) {
        Vell::Log::Warning("privilege: no description for \"" + std::string(key) +
                           "\"; its line is left out");
        // Refresh skips an empty result before calling Add, so such a key takes up no place in the
        // list.
        return std::nullopt;
    }
    return StringFormat::Format(std::string(row->Des), des.Value);
}

}  // namespace

ORU_REGISTER_VIEW(PrivilegeView);
// The prefab names the controller as the screen's widgets are described.
ORU_REGISTER_COMPONENT(PrivilegeController);

// Must run before the first Add, which copies the template into the scroll's content. The template
// itself is hidden because it serves only as a source for copies.
void PrivilegeView::PrivilegeScr::Init(Vell::Ref<Vell::ScrollRect> scroll,
                                       Vell::Ref<Vell::RectTransform> item) {
    _scroll = std::move(scroll);
    _item = std::move(item);
    if (_item.IsAlive()) _item->gameObject()->SetActive(false);
}

// Hides the lines but keeps their objects for the next level; only the entries are dropped.
void PrivilegeView::PrivilegeScr::Clear() {
    for (Line& line : _lines) SetShown(line.Root, false);
    _used = 0;
    _entries.clear();
}

// Records the entry and makes a line object only when there are fewer lines than entries. With
// three lines left from an earlier level, the first three calls reuse them and the fourth creates
// one. If the template or scroll is gone, the entry is kept without a line.
void PrivilegeView::PrivilegeScr::Add(bool isNew, std::string text) {
    _entries.emplace_back(isNew, std::move(text));
    if (_lines.size() >= _entries.size() || !_item.IsAlive() || !_scroll.IsAlive() ||
        !_scroll->content.IsAlive())
        return;
    Line line;
    line.Root = Vell::GameObject::Instantiate(_item->gameObject(), _scroll->content);
    line.New = ChildObject(line.Root->transform(), "New");
    line.Txt = ChildAs<Vell::UI::Text>(line.Root->transform(), "Txt");
    _lines.push_back(std::move(line));
}

// Call after the last Add. Entries old A, new B, old C, new D come out as B, D, A, C.
void PrivilegeView::PrivilegeScr::Show() {
    // New ones first; the stable sort keeps the table's order within each group.
    std::stable_sort(_entries.begin(), _entries.end(),
                     [](const auto& a, const auto& b) { return a.first && !b.first; });
    // Walks the lines rather than the entries, so lines left over from a longer level are hidden,
    // and an entry without a line is never indexed.
    for (std::size_t i = 0; i < _lines.size(); ++i) {
        Line& line = _lines[i];
        const bool used = i < _entries.size();
        SetShown(line.Root, used);
        if (!used) continue;
        const auto& [isNew, text] = _entries[i];
        SetShown(line.New, isNew);
        SetText(line.Txt, (isNew ? "<color=#FFAD5A>" : "<color=#FEFEDD>") + text + "</color>");
    }
    _used = std::min(_entries.size(), _lines.size());
}

// Runs the base step first, then looks up the model and system. Without a controller it stops
// before any listener is added, and Refresh also returns early in that case.
void PrivilegeView::OnCreate() {
    UIView::OnCreate();
    _model = ModelOf<PrivilegeModel>();
    _system = SystemOf<PrivilegeSystem>();
    const auto& c = controller();
    if (!c.IsAlive()) {
        Vell::Log::Error("PrivilegeController is null");
        return;
    }
    _privilegeScr.Init(c->PrivilegeScr, c->PrivilegeItem);
    StaticHelper::BtnAddlistener(c->LeftChangeBtn,
                                 BindWeak(this, [](PrivilegeView& v) { v.ChangeLevel(-1); }));
    StaticHelper::BtnAddlistener(c->RightChangeBtn,
                                 BindWeak(this, [](PrivilegeView& v) { v.ChangeLevel(1); }));
    StaticHelper::BtnAddlistener(c->BuyBtn, BindWeak(this, [](PrivilegeView& v) { v.OnBuy(); }));
    StaticHelper::BtnAddlistener(c->BuyedBtn, [] { StaticHelper::ShowToast("礼包已经购买！"); });
    // The level is read at the tap, not at registration, so one listener serves whichever level is
    // selected.
    StaticHelper::BtnAddlistener(
        c->GiftLockBtn, BindWeak(this, [](PrivilegeView& v) {
            StaticHelper::ShowToast(StringFormat::Format("VIP{0}解锁！", v._selectedLevel));
        }));
    StaticHelper::BtnAddlistener(c->TipBtn, [] {
        const cfg::Tables* t = Tables();
        // Without the settings table the tap does nothing. Otherwise the rule text follows the
        // same switch as the label set at the end of this method.
        if (!t || !t->Vertical()) return;
        const cfg::Vertical& v = *t->Vertical();
        StaticHelper::ShowRuleView(
            std::string(StaticHelper::WatchADByCostItem() ? v.VipExpRuleByWatchADCostItem() : v.VipExpRule()));
    });
    StaticHelper::BtnAddlistener(c->BackBtn, BindWeak(this, [](PrivilegeView& v) { v.Close(); }));
    // Only the buy buttons are redrawn on a purchase; the lines and rewards of the level stay as
    // they are.
    RegisterUntilDestroyed<PrivilegeBuyGiftEvent>(
        c->gameObject(),
        BindWeak(this, [](PrivilegeView& v, const PrivilegeBuyGiftEvent&) { v.RefreshBuyButtons(); }));
    SetText(c->WatchADItemText, StaticHelper::WatchADByCostItem() ? "特许丹书：" : "广告：");
}

void PrivilegeView::OnShow() {
    UIView::OnShow();
    if (_model) {
        // The flag is cleared before the event goes out, so a handler that reads it during the
        // event finds it already false.
        _model->HasRedDot = false;
        GameArchitecture::Interface().SendEvent(Common::PrivilegeLevelUp{});
        // Every showing starts again from the player's own level, whatever level was browsed
        // before.
        _selectedLevel = _model->PrivilegeLevel();
    }
    Refresh();
}

// Moves the selection by delta within 0 and MaxPrivilegeLevel, which must not be negative for the
// clamp to be valid. At level 0 a delta of -1 clamps back to 0, and nothing is redrawn.
void PrivilegeView::ChangeLevel(std::int32_t delta) {
    if (!_model) return;
    const std::int32_t next = std::clamp(_selectedLevel + delta, 0, _model->MaxPrivilegeLevel);
    if (next == _selectedLevel) return;
    _selectedLevel = next;
    Refresh();
}

// Redraws from _selectedLevel, so the selection must be set before the call. The list is cleared
// before the row lookup: a level without a row shows no privilege lines from the level before.
void PrivilegeView::Refresh() {
    const auto& c = controller();
    if (!c.IsAlive() || !_model) return;
    _privilegeScr.Clear();
    const cfg::Shop::PrivilegeCfg* row = _model->GetPrivilegeCfgByPrivilegeLevel(_selectedLevel);
    if (!row) {
        Vell::Log::Error("privilege: no row for level " + std::to_string(_selectedLevel));
        return;
    }
    const cfg::Tables* t = Tables();
    // The row one level down decides which lines are new. When there is none, no line is marked
    // new.
    const cfg::Shop::PrivilegeCfg* previous =
        t && t->Privilege() ? t->Privilege()->GetOrDefault(_selectedLevel - 1) : nullptr;

    // The level number and the bar describe the player's own progress, while the titles, lines and
    // gift below describe the selected level.
    SetText(c->VipLevelTxt, std::to_string(_model->PrivilegeLevel()));
    const cfg::Shop::PrivilegeCfg* next = _model->TarPrivilegeCfg();
    const std::int64_t need = next ? next->Exp : 0;
    SetText(c->ProcessTxt, StringFormat::Format("{0}/{1}", _model->PrivilegeValue, need));
    if (c->VipBarProgressValueRect.IsAlive()) {
        // No threshold to reach reads as full.
        const float share =
            need > 0 ? static_cast<float>(_model->PrivilegeValue) / static_cast<float>(need) : 1.0f;
        c->VipBarProgressValueRect->SetSizeWithCurrentAnchors(Vell::RectTransform::Axis::Horizontal,
                                                              std::min(kBarWidth * share, kBarWidth));
    }
    SetText(c->VipTitle, StringFormat::Format("VIP{0}特权", row->Level));
    SetText(c->VipGiftTxt, StringFormat::Format("VIP{0}礼包", row->Level));
    SetText(c->BuyCostTxt, StaticHelper::LongFormat(row->PrivilegeLevelGiftPrice));

    const cfg::Vertical* vertical = t ? t->Vertical() : nullptr;
    const auto* player = UtilityOf<Common::IPlayerQueries>();
    const std::int64_t watched = player ? player->WatchADCount() : 0;
    const std::int64_t logins = player ? player->LoginCount() : 0;
    // These two texts show the experience earned, not the raw counts: 12 adverts worth 10 each
    // give 120. Without player data or settings they show zero.
    SetText(c->WatchADCount, StaticHelper::LongFormat(watched * (vertical ? vertical->WatchAdVipExp() : 0)));
    SetText(c->LoginCount, StaticHelper::LongFormat(logins * (vertical ? vertical->LoginVipExp() : 0)));

    for (const cfg::PriviligeDesData& des : row->Des) {
        std::optional<std::string> text = LineText(des);
        if (!text) continue;
        // If the level below has keys A and B and this one has A, B and C, only C is new.
        const bool isNew = previous != nullptr && !HasKey(*previous, des.Key);
        _privilegeScr.Add(isNew, std::move(*text));
    }
    _privilegeScr.Show();

    RefreshGift(*row);

    // Each arrow disappears at its end of the range, matching the clamp in ChangeLevel.
    SetShown(c->LeftChangeBtn, _selectedLevel > 0);
    SetShown(c->RightChangeBtn, _selectedLevel < _model->MaxPrivilegeLevel);
    // Compares the player's level with the browsed one: at level 3, the gift of level 4 is locked
    // and that of level 3 is not.
    const bool locked = _model->PrivilegeLevel() < _selectedLevel;
    SetShown(c->GiftLockBtn, locked);
    if (locked) SetText(c->GiftLockTxt, StringFormat::Format("VIP{0}解锁", _selectedLevel));
    if (c->BuyCostTxt.IsAlive()) {
        const auto items = Common::ItemManager::Instance();
        // Without an item manager the price takes the colour of an unaffordable one.
        const bool enough =
            items != nullptr && items->IsEnough(Common::ItemFlag::Stick, row->PrivilegeLevelGiftPrice);
        c->BuyCostTxt->color(
            Oru::Core::Extensions::ColorExtension::HtmlStringToColor(enough ? "#323232" : "#e53734"));
    }
    RefreshBuyButtons();
}

// Asks for one slot per reward, then fills each slot with its entry and records what it shows in
// _giftItems.
void PrivilegeView::RefreshGift(const cfg::Shop::PrivilegeCfg& row) {
    const auto& c = controller();
    if (!c.IsAlive() || !c->RewardTran.IsAlive()) return;
    const Vell::Ref<Vell::Transform> parent = c->RewardTran;
    StaticHelper::SetTranChild(parent, static_cast<std::int32_t>(row.PrivilegeLevelGift.size()));
    const auto items = Common::ItemManager::Instance();
    // Bounded by both the rewards and the children actually present, so GetChild is never asked
    // for an index beyond the slots.
    for (std::size_t i = 0; i < row.PrivilegeLevelGift.size() && static_cast<int>(i) < parent->childCount();
         ++i) {
        const cfg::item::Simple& entry = row.PrivilegeLevelGift[i];
        const Vell::Ref<Vell::Transform> slot = parent->GetChild(static_cast<int>(i));
        // The slot is the key, so its widgets are looked up and its listener added only the first
        // time it is used. Adding the listener on every refresh would stack handlers on the same
        // button.
        auto [it, made] = _giftItems.try_emplace(slot);
        PrivilegeGiftItem& gift = it->second;
        if (made) {
            gift.Quality = ChildAs<Vell::Image>(slot, "Quality");
            gift.Icon = ChildAs<Vell::Image>(slot, "Icon");
            gift.Count = ChildAs<Vell::UI::Text>(slot, "Count");
            gift.Button = slot->gameObject()->GetComponent<Vell::Button>();
            StaticHelper::BtnAddlistener(
                gift.Button, BindWeak(this, [slot](PrivilegeView& v) {
                    // Finds the record at the tap by its slot, so the handler shows the reward the
                    // slot holds now, not the one it held when the listener was added.
                    const auto found = v._giftItems.find(slot);
                    if (found == v._giftItems.end()) return;
                    const PrivilegeGiftItem& shown = found->second;
                    const auto bag = Common::ItemManager::Instance();
                    const cfg::Items::ItemCfg* cfg = bag ? bag->GetItemCfg(shown.Id) : nullptr;
                    if (cfg) bag->ShowItem(shown.Id, cfg->Type, shown.SpecialFuncIds, shown.Num, true);
                }));
        }
        // Runs for reused slots too; the tap handler reads these values.
        gift.Id = entry.Id;
        gift.Num = entry.Num;
        gift.SpecialFuncIds.assign(entry.SpecialFuncIds.begin(), entry.SpecialFuncIds.end());
        SetText(gift.Count,
                StaticHelper::LongFormat(items ? items->GetSpecialTypeNumBySimple(entry) : entry.Num));
        const cfg::Items::ItemCfg* item = ItemOf(entry.Id);
        if (!item) {
            Vell::Log::Warning("privilege: a gift of unknown item " + std::to_string(entry.Id));
            continue;
        }
        Common::ItemCfgEx::SetItemIconSprite(*item, gift.Icon);
        Common::ItemCfgEx::SetItemCubeBgKyeSprite(*item, gift.Quality);
    }
}

// An unbought gift within the player's level shows the buy button and a bought one shows its own
// button. For an unbought gift above that level both are hidden, and the lock button from Refresh
// is left.
void PrivilegeView::RefreshBuyButtons() {
    const auto& c = controller();
    if (!c.IsAlive() || !_model || !_system) return;
    const bool bought = _system->GetSpecificPrivilegeGiftState(_selectedLevel);
    SetShown(c->BuyBtn, !bought && _model->PrivilegeLevel() >= _selectedLevel);
    SetShown(c->BuyedBtn, bought);
}

// Looks through the selected level's rewards and stops at the first one that counts as equipment.
bool PrivilegeView::GiftHoldsEquipment() const {
    const cfg::Shop::PrivilegeCfg* row =
        _model ? _model->GetPrivilegeCfgByPrivilegeLevel(_selectedLevel) : nullptr;
    if (!row) return false;
    const cfg::Tables* t = Tables();
    for (const cfg::item::Simple& entry : row->PrivilegeLevelGift) {
        const cfg::Items::ItemCfg* item = ItemOf(entry.Id);
        if (!item) continue;
        std::int32_t type = item->Type;
        if (type == kRandomItemType) {
            const cfg::Items::RandomItemPoolCfg* pool =
                t && t->RandomItemPool() ? t->RandomItemPool()->GetOrDefault(entry.Id) : nullptr;
            // A random item is judged by the first entry of its pool. If the pool is unknown or
            // empty, the item keeps its random type and does not count as equipment.
            const cfg::Items::ItemCfg* first =
                pool && !pool->ItemPools.empty() ? pool->ItemPools[0].ID_Ref : nullptr;
            type = first ? first->Type : type;
        }
        if (type == kEquipItemType) return true;
    }
    return false;
}

void PrivilegeView::OnBuy() {
    if (!_system) return;
    const auto* equip = UtilityOf<Common::IEquipQueries>();
    // The full-bag test comes first, so the rewards are scanned only when the bag is full. A full
    // bag blocks only gifts that hold equipment; others are still bought.
    if (equip && equip->EquipContentIsMax() && GiftHoldsEquipment()) {
        StaticHelper::ShowToast("装备背包已满请清理后再试!");
        return;
    }
    _system->BuyPrivilegeGift(_selectedLevel);
}

}  // namespace App::Runtime::Commerce
