/*
 * Fills the battle's reward list in two ways: a sync adds its drops to what is already listed,
 * while a battle result replaces the list. The arena path stores its rank values and then takes
 * the result path. Entries carry the item row found through ItemManager, which can be null.
 */
#include "App/Runtime/Progression/CombatPrepareModel.h"

#include <fmt/format.h>

#include <algorithm>

#include "App/Runtime/Common/ItemManager.h"
#include "App/Runtime/Common/ReplyLists.h"
#include "Vell/Core/Log.h"

namespace App::Runtime::Progression {

namespace {
const cfg::Items::ItemCfg* ItemCfg(std::int32_t id) {
    return Common::ItemManager::Instance()->GetItemCfg(id);
}
}  // namespace

void CombatPrepareModel::BattleInfoSyncReward(
    const google::protobuf::RepeatedPtrField<::Oru::RewardsInfo>& rewards) {
    for (const ::Oru::RewardsInfo& r : rewards) {
        auto it = std::find_if(BattleRewards.begin(), BattleRewards.end(),
                               [&](const BattleReward& b) { return b.cid == r.itemid(); });
        // A new item starts with Num 0, so the addition below serves new and known items alike:
        // counts 3 and then 2 for one id end as Num 5.
        if (it == BattleRewards.end()) {
            BattleRewards.push_back(BattleReward{0, r.itemid(), ItemCfg(r.itemid()), 0, false});
            // push_back may move the vector's storage, so the iterator is taken again.
            it = std::prev(BattleRewards.end());
        }
        it->Num += r.itemcount();
    }
}

void CombatPrepareModel::BattleInfoSyncReward(const ::Server::CommonReward* reward) {
    // Clearing comes before the null check, so a result without a reward leaves an empty list and
    // not the synced drops.
    BattleRewards.clear();
    if (reward == nullptr) return;
    const auto& items = reward->items();
    const int n = Common::ReplyListLength(items.size(), "battle result: {} reward items, the first {} kept");
    int rowless = 0;
    for (int i = 0; i < n; ++i) {
        const ::App::ItemInfoData& item = items.Get(i);
        const cfg::Items::ItemCfg* row = ItemCfg(item.id());
        if (row == nullptr) ++rowless;
        // Entries are not merged here: two items with the same id stay two entries.
        BattleRewards.push_back(
            BattleReward{item.itemsid(), item.id(), row, item.num(), item.isfirstpassreward()});
    }
    // Counted in the loop and logged once, so a long list gives a single warning.
    if (rowless > 0)
        Vell::Log::Warning(
            fmt::format("battle result: {} reward items name no item row; their cells stay empty", rowless));
}

void CombatPrepareModel::ArenaBattleInfoSyncReward(std::int32_t rank1, std::int32_t rank2,
                                                   std::int32_t offset1, std::int32_t offset2,
                                                   const ::Server::CommonReward* reward) {
    RankValue1 = rank1;
    RankValue2 = rank2;
    RankValueOffset1 = offset1;
    RankValueOffset2 = offset2;
    BattleInfoSyncReward(reward);
}

}  // namespace App::Runtime::Progression
