/*
 * Replaces the data of a bag entry and reports changes of its count. Item::SetItemData has ToCount
 * compare the old data with the new, tell the stats service and the global event bus, and only
 * then stores the new data. ItemHasEvent filters out unchanged counts first and calls its own
 * listeners last, so they already read the new count from the entry.
 */
#include "App/Runtime/Common/Item.h"

#include "App/Runtime/Common/ItemManager.h"
#include "Oru/App/Stats/StatsService.h"
#include "Oru/Core/EventSystems/TypeEventSystem.h"

namespace App::Runtime::Common {

namespace {

constexpr std::int32_t kTypeStick = 95;
constexpr std::int32_t kTypeGold = 98;

}  // namespace

void Item::Init(ItemData data) {
    itemData_ = std::move(data);
}

const cfg::Items::ItemCfg* Item::Cfg() const {
    return itemData_ ? ItemManager::Instance()->GetItemCfg(itemData_->ItemId) : nullptr;
}

void Item::SetItemData(ItemData data) {
    // Until the manager sets Init at the end of Startup, data is replaced without a report.
    if (ItemManager::Instance()->Init) ToCount(data);
    itemData_ = std::move(data);
}

void Item::ToCount(const ItemData& next) const {
    const std::int64_t before = itemData_ ? itemData_->ItemNum : 0;
    const std::int64_t after = next.ItemNum;
    // An entry without data has no id of its own to look up, so the incoming id is tried.
    const cfg::Items::ItemCfg* config = Cfg() ? Cfg() : ItemManager::Instance()->GetItemCfg(next.ItemId);
    if (before == after) return;
    // An item no table row knows has no bag type: it counts as "item".
    std::string itemType = "item";
    if (config && (config->Type == kTypeStick || config->Type == kTypeGold))
        itemType = "currency";
    else if (config && config->BagType != 0)
        itemType = "other";
    // Counts are server balances, so the difference cannot overflow in practice;
    // it is still taken without wrapping.
    const std::int64_t offset = before > after
                                    ? static_cast<std::int64_t>(static_cast<std::uint64_t>(before) -
                                                                static_cast<std::uint64_t>(after))
                                    : static_cast<std::int64_t>(static_cast<std::uint64_t>(after) -
                                                                static_cast<std::uint64_t>(before));
    Oru::App::Stats::StatsProperties props;
    props.Add("item_type", itemType);
    props.Add("item_id", std::to_string(config ? config->ID : next.ItemId));
    // The direction travels here because value is a magnitude: 10 to 3 sends "del" with 7, and 3
    // to 10 sends "add" with 7.
    props.Add("change_type", std::string(before > after ? "del" : "add"));
    props.Add("value", offset);
    props.Add("reason", next.Reason);
    Vell::Ref<Oru::App::Stats::StatsService> stats = Oru::App::Stats::StatsService::Instance();
    if (stats.IsAlive()) stats->Track("item_change", &props);
    Oru::Core::EventSystems::TypeEventSystem::Global().Send(
        ChangeItemDataCountEvent{next, after > before, offset});
}

void ItemHasEvent::SetItemData(ItemData data) {
    // With an equal count nothing is stored, so the other fields, such as Reason, keep their
    // earlier values.
    if (itemData_ && itemData_->ItemNum == data.ItemNum) return;
    const std::int64_t num = data.ItemNum;
    Item::SetItemData(std::move(data));
    onValueChanged_.Invoke(num);
}

void ItemHasEvent::RegisterOnValueChangedWithInitValue(ValueListener cb) {
    if (!cb) return;
    onValueChanged_.Add(cb);
    // Only the new listener gets the current count; those already registered are not called.
    cb(LeftNum());
}

void ItemHasEvent::UnRegisterOnValueChanged(const ValueListener& cb) {
    if (!cb) return;
    onValueChanged_.Remove(cb);
}

}  // namespace App::Runtime::Common
