/*
 * Sells each privilege level's gift once, for "Stick" items. BuyGift makes every check before it
 * writes: the level asked for, the level held, the purchase bit, the balance and the room in the
 * bag. It then pays, grants and records the purchase in one atomic step and builds the reply from
 * the same values.
 */
#include "tools/playserver/Services/CommercePrivilege.h"

#include <string>
#include <utility>

#include "App/Config/Gen/TableClasses.h"
#include "tools/playserver/Services/Armoury.h"

namespace PlayServer::Services {

CommercePrivilege::CommercePrivilege(PlayerStore& store, std::shared_ptr<const cfg::Tables> tables)
    : store_(store), tables_(std::move(tables)) {}

std::vector<Route> CommercePrivilege::Routes() {
    return {{Oru::Endpoints::kPrivilegeBuyGift, [this](ServiceCall& c) { BuyGift(c); }}};
}

void CommercePrivilege::BuyGift(ServiceCall& c) {
    if (!DesignDataReady(c, tables_ && tables_->Privilege() && tables_->Item(), "privilege")) return;
    const std::int32_t level = c.request.privilegbuygirtrequest().privilegelevel();
    const cfg::Shop::PrivilegeCfg* row = tables_->Privilege()->GetOrDefault(level);
    // The bounds keep the shift below between 0 and 62, so the sign bit of the stored 64-bit mask
    // stays unused.
    if (row == nullptr || level < 0 || level > kMaxGiftLevel)
        return Refuse(c.reply, ::Oru::ErrorCode_Fail, "no privilege level " + std::to_string(level));
    const cfg::Shop::PrivilegeCfg* held = PrivilegeRow(store_, tables_.get(), c.userId);
    if (held == nullptr || held->Level < level)
        return Refuse(c.reply, ::Oru::ErrorCode_LevelLow, "特权等级不足！");
    ::Server::PlayerInfoDataResponse player = LoadIntact(store_, c.userId, Records::kPlayer, "player data");
    // Level 3 gives the bit value 8. A mask of 5, meaning levels 0 and 2 are bought, becomes 13
    // after buying level 3.
    const std::uint64_t bit = std::uint64_t{1} << level;
    if (static_cast<std::uint64_t>(player.privilegegiftstate()) & bit)
        return Refuse(c.reply, ::Oru::ErrorCode_ReachedLimit, "礼包已经购买！");
    // Zero stands for "not found", which matters only when the gift has a price.
    std::int32_t stick = 0;
    for (const auto* item : tables_->Item()->DataList())
        if (item->Flag == "Stick") {
            stick = item->ID;
            break;
        }
    Rewards cost;
    // A gift without a price leaves the cost empty and can be taken without any "Stick" item.
    if (row->PrivilegeLevelGiftPrice > 0) {
        if (stick == 0) return Refuse(c.reply, ::Oru::ErrorCode_Fail, "no \"Stick\" item to pay with");
        Merge(cost, stick, row->PrivilegeLevelGiftPrice);
    }
    if (!Affords(store_, c.userId, cost)) return Refuse(c.reply, ::Oru::ErrorCode_LackItems, "货币不足！");
    Rewards items;
    for (const cfg::item::Simple& entry : row->PrivilegeLevelGift) Merge(items, entry.Id, entry.Num);
    // Copied before TakePieces works on items, so the reply can list the gift's full contents.
    const Rewards listed = items;
    Armoury armoury(store_, tables_, c.userId);
    bool equipment = false;
    for (const auto& [id, n] : items)
        if (const auto* item = tables_->Item()->GetOrDefault(id);
            item && item->Type == Armoury::kEquipItemType)
            equipment = true;
    // A full bag would lose the gift's pieces, so the gift waits for room.
    if (equipment && (armoury.Unreadable() || armoury.BagCount() >= armoury.BagLimit()))
        return Refuse(c.reply, ::Oru::ErrorCode_ReachedLimit, "装备背包已满请清理后再试!");
    // Must run before the atomic step, which grants what items then holds and saves the armoury
    // beside it.
    armoury.TakePieces(items);
    // Payment, items, purchase bit and equipment succeed or fail together; otherwise a player
    // could pay without getting the gift or get it without the bit being set.
    store_.Atomically([&] {
        Pay(store_, c.userId, cost);
        if (!items.empty()) store_.Grant(c.userId, items);
        player.set_privilegegiftstate(
            static_cast<std::int64_t>(static_cast<std::uint64_t>(player.privilegegiftstate()) | bit));
        store_.Save(c.userId, Records::kPlayer, player);
        armoury.Save();
    });
    // Covers what was paid as well as what was gained, so the report includes the currency spent;
    // listed holds only the gift.
    Rewards changed = cost;
    for (const auto& [id, n] : items) Merge(changed, id, n);
    ReportGranted(store_, c.reply, c.userId, changed, listed);
    armoury.ReportMade(c.reply);
    c.reply.mutable_privilegbuygirtresponse()->set_privilegegiftstate(player.privilegegiftstate());
    Succeed(c.reply);
}

}  // namespace PlayServer::Services
