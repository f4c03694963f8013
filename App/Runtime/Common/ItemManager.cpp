/*
 * Holds the bag as entries indexed by item id, with a second index by flag that shares the same
 * objects. Startup subscribes to the server pushes, fills the bag from the login data and then
 * sets Init, from which point Item reports count changes; ClearData empties the bag and ends the
 * subscriptions. Pushes update an existing entry in place, so its listeners stay attached, and
 * create missing ones. Queries read these maps and the config tables, while popups are reached
 * through hooks or registered show actions.
 */
#include "App/Runtime/Common/ItemManager.h"

#include <fmt/format.h>

#include "App/Config/ConfigManager.h"
#include "App/Config/Gen/TableClasses.h"
#include "App/Config/Tables.h"
#include "App/Runtime/Common/GameArchitecture.h"
#include "App/Runtime/Common/Queries/ProgressionQueries.h"
#include "App/Runtime/Common/SwitchAccountManager.h"
#include "Oru/App/Api/UserApi.h"
#include "Oru/App/Net/ApiManager.h"
#include "Oru/Core/EventSystems/TypeEventSystem.h"
#include "Vell/Async/Waits.h"
#include "Vell/Core/Log.h"

namespace App::Runtime::Common {

namespace {

constexpr std::int32_t kTypeGoldGuaJi = 89;

bool IsBlank(const std::string& s) {
    // An empty string counts as blank too, since the search finds nothing in it.
    return s.find_first_not_of(" \t\r\n\v\f") == std::string::npos;
}

const cfg::Items::Item* ItemTable() {
    const cfg::Tables* tables = Oru::App::Config::ConfigManager::Tables();
    return tables ? tables->Item() : nullptr;
}

}  // namespace

void ItemManager::OnSingletonInit() {
    itemMap_.clear();
    flagMap_.clear();
    itemApi_ = std::make_unique<ItemApi>();
}

Oru::Core::Architecture::IArchitecture* ItemManager::GetArchitecture() const {
    return &GameArchitecture::Interface();
}

Vell::Task<void> ItemManager::Startup() {
    // A start without a switch before it subscribes once, not twice.
    std::vector<Oru::Core::EventSystems::UnregisterHandle> previous = std::move(subscriptions_);
    subscriptions_.clear();
    for (const auto& s : previous)
        if (s) s->Unregister();
    std::vector<IClearData*>& switchList = SwitchAccountManager::Instance().ClearDatas;
    // An earlier entry is removed before this object is added again. The cast yields the address
    // of the IClearData base, which is the pointer type the list stores.
    std::erase(switchList, static_cast<IClearData*>(this));
    SwitchAccountManager::Instance().AddClearData(this);
    using Oru::App::ApiManager;
    using Oru::App::ProtoMsgPtr;
    // The bag outlives none of its subscriptions: ClearData ends them.
    subscriptions_.push_back(
        ApiManager::SubscribeProtoMsg<::Server::GetItemInfoDataListResponse>([this](const ProtoMsgPtr& m) {
            OnItemInfoDataList(static_cast<const ::Server::GetItemInfoDataListResponse&>(*m));
        }));
    subscriptions_.push_back(
        ApiManager::SubscribeProtoMsg<::Server::UpdateItemData>([this](const ProtoMsgPtr& m) {
            OnUpdateItemData(static_cast<const ::Server::UpdateItemData&>(*m));
        }));
    subscriptions_.push_back(
        ApiManager::SubscribeProtoMsg<::Server::CommonReward>([this](const ProtoMsgPtr& m) {
            // This shared_ptr shares ownership with m but points to the concrete type, so the
            // message lives as long as the popup holds on to it.
            OnCommonReward(std::shared_ptr<const ::Server::CommonReward>(
                m, static_cast<const ::Server::CommonReward*>(m.get())));
        }));
    // Without login data an empty list is still processed, because that step also creates the
    // entries for flagged items.
    if (const auto list =
            Oru::App::Api::UserApi::Instance().GetFromLoginData<::Server::GetItemInfoDataListResponse>())
        OnItemInfoDataList(*list);
    else
        OnItemInfoDataList(::Server::GetItemInfoDataListResponse());
    Init = true;
    // The bag is already filled when Startup returns; the task only waits for the next frame. The
    // lambda captures nothing, so the coroutine does not depend on the temporary lambda object.
    return []() -> Vell::Task<void> { co_await Vell::NextFrame(); }();
}

void ItemManager::ClearData() {
    Init = false;
    // Dropped, not recycled: their listeners go with them.
    itemMap_.clear();
    flagMap_.clear();
    std::vector<Oru::Core::EventSystems::UnregisterHandle> subs = std::move(subscriptions_);
    subscriptions_.clear();
    for (const auto& s : subs)
        if (s) s->Unregister();
}

std::shared_ptr<Item> ItemManager::Create(const ItemData& data) const {
    std::shared_ptr<Item> item;
    // The flag decides the kind once, at creation: a later update can change the data but cannot
    // give a plain Item listeners.
    if (!IsBlank(data.Falg))
        item = std::make_shared<ItemHasEvent>();
    else
        item = std::make_shared<Item>();
    // Item::Init stores without reporting, so the first appearance of an item sends no
    // ChangeItemDataCountEvent, even when it comes from a later push.
    item->Init(data);
    return item;
}

void ItemManager::Apply(const google::protobuf::RepeatedPtrField<::App::ItemInfoData>& list) {
    for (const ::App::ItemInfoData& record : list) {
        ItemData data = ItemData::ToItemData(record);
        // If an id occurs twice in one list, the second record updates the entry made by the
        // first.
        if (const auto it = itemMap_.find(data.ItemId); it != itemMap_.end()) {
            // Held by the call: a listener may clear the bag.
            const std::shared_ptr<Item> entry = it->second;
            entry->SetItemData(std::move(data));
            continue;
        }
        // Only new entries need a table record; an entry already in the bag is updated without
        // this check.
        if (!GetItemCfg(data.ItemId)) continue;
        std::shared_ptr<Item> entry = Create(data);
        itemMap_[data.ItemId] = entry;
        // The first entry under a flag keeps it; a later item with the same flag is reachable by
        // id only.
        if (!IsBlank(data.Falg)) flagMap_.try_emplace(data.Falg, entry);
    }
}

void ItemManager::OnItemInfoDataList(const ::Server::GetItemInfoDataListResponse& msg) {
    if (!msg.iteminfodatalist().empty()) Apply(msg.iteminfodatalist());
    const cfg::Items::Item* table = ItemTable();
    if (!table) return;
    // Flagged items the server did not list get an entry with count 0, so listeners can register
    // on a currency the player does not hold yet. This runs after Apply so that server data takes
    // precedence for both the id and the flag.
    for (const cfg::Items::ItemCfg* c : table->DataList()) {
        if (c->Flag.empty() || itemMap_.contains(c->ID)) continue;
        if (flagMap_.contains(c->Flag)) continue;
        ItemData data;
        data.ItemId = c->ID;
        data.Falg = c->Flag;
        std::shared_ptr<Item> entry = Create(data);
        itemMap_[c->ID] = entry;
        flagMap_[c->Flag] = entry;
    }
}

void ItemManager::OnUpdateItemData(const ::Server::UpdateItemData& msg) {
    Apply(msg.items());
    // Sent after the whole list is applied, so handlers see all of the push's counts and not a
    // half-updated bag.
    Oru::Core::EventSystems::TypeEventSystem::Global().Send(UpdateItemDataEvent{});
}

void ItemManager::OnCommonReward(std::shared_ptr<const ::Server::CommonReward> msg) {
    // A hidden reward leaves the pending callbacks queued for the next visible one.
    if (!msg || msg->ishide()) return;
    // Taken out before the popup opens, so a callback added from then on waits for a later reward.
    std::vector<std::function<void()>> callbacks = std::move(pendingRewardCallbacks_);
    pendingRewardCallbacks_.clear();
    std::function<void()> callback;
    // With nothing pending the callback stays empty, so the popup hook must check it before
    // calling.
    if (!callbacks.empty())
        callback = [callbacks = std::move(callbacks)] {
            for (const auto& cb : callbacks)
                if (cb) cb();
        };
    if (hooks.openRewardPopup)
        hooks.openRewardPopup(std::move(msg), std::move(callback));
    else
        Vell::Log::Warning("Reward popup not installed");
}

Item* ItemManager::GetItem(std::int32_t id) const {
    const auto it = itemMap_.find(id);
    // The pointer is borrowed from the map; ClearData can end its life, so callers should not keep
    // it across an account switch.
    return it == itemMap_.end() ? nullptr : it->second.get();
}

Item* ItemManager::GetItemByFlag(const std::string& flag) const {
    const auto it = flagMap_.find(flag);
    return it == flagMap_.end() ? nullptr : it->second.get();
}

ItemHasEvent* ItemManager::GetItemHasEventByFlag(const std::string& flag) const {
    // Null both for an unknown flag and for an entry that is a plain Item.
    return dynamic_cast<ItemHasEvent*>(GetItemByFlag(flag));
}

std::int64_t ItemManager::GetItemCount(std::int32_t id) const {
    const Item* item = GetItem(id);
    return item ? item->LeftNum() : 0;
}

bool ItemManager::IsEnough(std::int32_t id, std::int64_t num, bool) const {
    const Item* item = GetItem(id);
    // An item without an entry is not enough even for a num of 0, although GetItemCount reports 0
    // for it.
    return item && item->LeftNum() >= num;
}

bool ItemManager::IsEnough(const std::string& flag, std::int64_t num) const {
    const Item* item = GetItemByFlag(flag);
    return item && item->LeftNum() >= num;
}

const cfg::Items::ItemCfg* ItemManager::GetItemCfg(std::int32_t id) const {
    const cfg::Items::Item* table = ItemTable();
    return table ? table->GetOrDefault(id) : nullptr;
}

std::vector<const cfg::Items::ItemCfg*> ItemManager::GetItemCfgListByType(std::int32_t type) const {
    std::vector<const cfg::Items::ItemCfg*> out;
    // Without loaded tables the result is an empty list.
    if (const cfg::Items::Item* table = ItemTable())
        for (const cfg::Items::ItemCfg* c : table->DataList())
            if (c->Type == type) out.push_back(c);
    return out;
}

std::vector<const cfg::Items::ItemCfg*> ItemManager::GetItemCfgListByTypeAndQuality(
    std::int32_t type, cfg::TypeQuality quality) const {
    std::vector<const cfg::Items::ItemCfg*> out;
    if (const cfg::Items::Item* table = ItemTable())
        for (const cfg::Items::ItemCfg* c : table->DataList())
            if (c->Type == type && c->Quality == quality) out.push_back(c);
    return out;
}

std::int64_t ItemManager::GetSpecialTypeNumBySimple(const cfg::item::Simple& item) const {
    const cfg::Items::ItemCfg* c = GetItemCfg(item.GetId());
    if (c && c->Type == kTypeGoldGuaJi) {
        // The chapter feature answers, unless a caller installed its own source.
        std::int64_t gain = 0;
        if (hooks.hangUpGoldGainAndAdd) {
            gain = hooks.hangUpGoldGainAndAdd();
        } else if (const auto* chapters = GetUtility<IHangUpGoldQueries>()) {
            gain = chapters->ChapterHangUpGoldGainAndAdd();
        } else {
            // With no source for the gain the answer is 0, since the raw number of such an item is
            // not an amount of gold.
            Vell::Log::Error("Idle gold gain not installed");
            return 0;
        }
        // The gain is per second and the item's number counts minutes: a gain of 5 with a number
        // of 2 gives 5 * 2 * 60 = 600.
        return gain * item.GetNum() * 60;
    }
    return item.GetNum();
}

void ItemManager::RegisterOnValueChanged(const std::string& flag, ValueListener cb) {
    // A flag without a listening entry is ignored silently, so registering before Startup has
    // filled the bag has no effect.
    if (ItemHasEvent* e = GetItemHasEventByFlag(flag)) e->RegisterOnValueChanged(std::move(cb));
}

void ItemManager::RegisterOnValueChangedWithInitValue(const std::string& flag, ValueListener cb) {
    if (ItemHasEvent* e = GetItemHasEventByFlag(flag)) e->RegisterOnValueChangedWithInitValue(std::move(cb));
}

void ItemManager::UnRegisterOnValueChanged(const std::string& flag, const ValueListener& cb) {
    if (ItemHasEvent* e = GetItemHasEventByFlag(flag)) e->UnRegisterOnValueChanged(cb);
}

void ItemManager::OpenTips(const cfg::Items::ItemCfg* cfg) const {
    // A missing record would show an empty tip; nothing opens instead.
    if (!cfg) {
        Vell::Log::Error("Item tips for an item without a record");
        return;
    }
    if (hooks.openItemTips)
        hooks.openItemTips(*cfg);
    else
        Vell::Log::Warning("Item tips popup not installed");
}

void ItemManager::ShowItem(std::int32_t id, std::int32_t type, const std::vector<std::int32_t>& specialIds,
                           std::int64_t num, bool isGetBefore) {
    const auto it = showActions_.find(type);
    if (it != showActions_.end()) {
        // Invoked on a copy, so an action can register or unregister actions for this type while
        // the list is running.
        const auto actions = it->second;
        actions.Invoke(id, num, specialIds, isGetBefore);
        return;
    }
    OpenTips(GetItemCfg(id));
}

void ItemManager::ShowItem(std::int32_t id, std::int64_t) {
    OpenTips(GetItemCfg(id));
}

void ItemManager::ShowItem(const cfg::Items::ItemCfg* cfg, std::int64_t) {
    OpenTips(cfg);
}

void ItemManager::RegisterItemTypeShowAction(std::int32_t type, ShowAction action) {
    // The first registration for a type creates its list; further actions for that type are added
    // to it.
    showActions_[type].Add(std::move(action));
}

void ItemManager::UnRegisterItemTypeShowAction(std::int32_t type, const ShowAction& action) {
    const auto it = showActions_.find(type);
    if (it != showActions_.end()) it->second.Remove(action);
}

void ItemManager::AddRewardCallBack(std::function<void()> callback) {
    pendingRewardCallbacks_.push_back(std::move(callback));
}

}  // namespace App::Runtime::Common
