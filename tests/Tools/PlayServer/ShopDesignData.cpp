/*
 * Builds a design data file whose shop has few goods, low limits and round prices, so tests can
 * reach each bound in a few requests. Edit writes the pools, boxes, costs, guarantees, merchant
 * and market from rows made here. The privilege and Vertical tables are read from the shipped data
 * first, so the fields not set here keep their shipped values. The tables refer to each other by
 * id: privileges name boxes, and boxes name pools.
 */
#include "tests/Tools/PlayServer/ShopDesignData.h"

#include <initializer_list>
#include <utility>
#include <vector>

#include "App/Config/Gen/TableClasses.h"
#include "App/Config/TableBuffer.h"
#include "App/Config/TableWriter.h"
#include "tests/Tools/PlayServer/DesignDataFile.h"

namespace PlayServer::Test {
namespace {

using namespace ShopData;

cfg::item::Simple Item(std::int32_t id, std::int64_t num) {
    cfg::item::Simple s;
    s.Id = id;
    s.Num = num;
    return s;
}

// Reads a whole shipped block. The count comes first, and each row is then constructed from the
// same buffer, taking up where the previous one stopped.
template <class Row>
std::vector<Row> Rows(const cfg::BlockMap& shipped, const char* block) {
    cfg::TableBuffer b = shipped.at(block).Buffer();
    const auto n = b.ReadSize();
    std::vector<Row> rows;
    for (std::size_t i = 0; i < static_cast<std::size_t>(n); ++i) rows.emplace_back(b);
    return rows;
}

// Makes a pool whose items all weigh the same, so the uneven odds in this data come from the box
// weights alone.
cfg::Items::RandomItemPoolCfg Pool(std::int32_t id, std::int32_t shows,
                                   std::initializer_list<std::int32_t> items) {
    cfg::Items::RandomItemPoolCfg p;
    p.ID = id;
    p.ItemID = shows;
    for (const std::int32_t item : items) {
        cfg::PoolItem& e = p.ItemPools.emplace_back();
        e.ID = item;
        e.Weight = 1.0f;
    }
    return p;
}

// Makes a box from pairs of pool id and weight. The ordinary and the priority prices are equal, so
// a draw costs the same diamonds whichever of the two is charged.
cfg::Shop::CardPoolCfg Box(std::int32_t id, cfg::CardPoolType type,
                           std::initializer_list<std::pair<std::int32_t, float>> pools) {
    cfg::Shop::CardPoolCfg b;
    b.ID = id;
    b.Type = type;
    b.SingleCost = Item(kDiamond, kDrawCost);
    b.PrioritySingleCost = Item(kDiamond, kDrawCost);
    b.TenCost = Item(kDiamond, kTenCost);
    b.PriorityTenCost = Item(kDiamond, kTenCost);
    b.HundredCost = Item(kDiamond, kHundredCost);
    b.PriorityHundredCost = Item(kDiamond, kHundredCost);
    for (const auto& [pool, weight] : pools) {
        cfg::item::RewardInPools& e = b.ItemPools.emplace_back();
        e.Pools.ID = pool;
        e.Pools.Num = 1;
        e.Pools.Weight = weight;
    }
    return b;
}

// Appends one good to a merchant slot. Each costs 10 badges, so a balance of 10 pays for exactly
// one purchase.
void Good(cfg::Shop::XingShangResCfg& slot, std::int32_t id, cfg::item::Simple goods, std::int32_t limit) {
    cfg::Shop::XinShangResItem& g = slot.Res.emplace_back();
    g.ResId = id;
    g.ResContent = std::move(goods);
    g.CostItem = Item(kBadge, 10);
    g.Weight = 1;
    g.PurchaseLimit = limit;
}

void Edit(cfg::ContainerWriter& out, const cfg::BlockMap& shipped) {
    std::vector<cfg::Items::RandomItemPoolCfg> pools;
    pools.push_back(Pool(1, 30001, {30001, 30002}));
    pools.push_back(Pool(2, 30005, {30005}));
    pools.push_back(Pool(3, 20003, {20003, 20008}));
    pools.push_back(Pool(4, kSsrPiece, {kSsrPiece}));
    pools.push_back(Pool(5, 3001, {3001}));
    out.Set(cfg::Items::RandomItemPool::kBlockName, cfg::WriteTable(pools));

    std::vector<cfg::Shop::CardPoolCfg> boxes;
    // The first number of each pair must be the id of a pool written above. The weights of a box
    // add up to 1: the equipment box gives pool 3 at 0.9 and the SSR pool 4 at 0.1.
    boxes.push_back(Box(101, cfg::CardPoolType::EquipPool, {{3, 0.9f}, {4, 0.1f}}));
    boxes.push_back(Box(201, cfg::CardPoolType::CheatsPool, {{1, 0.8f}, {2, 0.2f}}));
    boxes.push_back(Box(301, cfg::CardPoolType::PetPool, {{5, 1.0f}}));
    out.Set(cfg::Shop::CardPool::kBlockName, cfg::WriteTable(boxes));

    auto privilege = Rows<cfg::Shop::PrivilegeCfg>(shipped, cfg::Shop::Privilege::kBlockName);
    // Every privilege row gets the same values, so the shop's boxes and limits do not depend on
    // which privilege a player holds.
    for (cfg::Shop::PrivilegeCfg& row : privilege) {
        row.EquipBoxPool = 101;
        row.CheatsBoxPool = 201;
        row.PetBoxPool = 301;
        row.EquipTenLotteryCount = 10;
        row.EverydayBuyEnergyTimes = 3;
        row.BuyEnergyCost = Item(kDiamond, kEnergyCost);
    }
    out.Set(cfg::Shop::Privilege::kBlockName, cfg::WriteTable(privilege));

    // The same costs at every step a shipped elite chapter gives.
    std::vector<cfg::Shop::EquipLotteryCostCfg> costs(4);
    // Writes steps 0 to 3, each with two equal single prices and two equal ten-draw prices.
    for (std::size_t step = 0; step < costs.size(); ++step) {
        costs[step].Step = static_cast<std::int32_t>(step);
        costs[step].SingleCost.emplace_back(Item(kDiamond, kDrawCost));
        costs[step].SingleCost.emplace_back(Item(kDiamond, kDrawCost));
        costs[step].TenCost.emplace_back(Item(kDiamond, kTenCost));
        costs[step].TenCost.emplace_back(Item(kDiamond, kTenCost));
    }
    out.Set(cfg::Shop::EquipLotteryCost::kBlockName, cfg::WriteTable(costs));

    std::vector<cfg::Shop::EquipLotteryBaoDiCfg> pity(2);
    // Each row pairs the guarantees already used with the draws allowed for the next one. In a ten
    // draw the first SSR comes by draw 3 and the second at most 5 draws later, by draw 8, so ten
    // draws hold at least two.
    pity[0].AlreadyBaoDiCount = 0;
    pity[0].LotteryCount = 3;
    pity[1].AlreadyBaoDiCount = 1;
    pity[1].LotteryCount = 5;
    out.Set(cfg::Shop::EquipLotteryBaoDi::kBlockName, cfg::WriteTable(pity));

    std::vector<cfg::Shop::XingShangResCfg> merchant(2);
    merchant[0].Id = 1;
    // Slot 1 shows two of its three goods, so a test cannot count on a particular one. Slot 2 has
    // a single good and shows one, so good 21 is always on offer and can be bought without reading
    // the list.
    merchant[0].Num = 2;
    Good(merchant[0], 11, Item(30003, 1), 1);
    Good(merchant[0], 12, Item(kGold, 1000), 2);
    Good(merchant[0], 13, Item(30004, 1), 1);
    merchant[1].Id = 2;
    merchant[1].Num = 1;
    Good(merchant[1], 21, Item(kEnergy, 10), 3);
    out.Set(cfg::Shop::XingShangRes::kBlockName, cfg::WriteTable(merchant));

    std::vector<cfg::Shop::HeiShiResCfg> market(2);
    market[0].Id = 1;
    market[0].ResContent = Item(30006, 1);
    market[0].CostItem = Item(kDiamond, 50);
    market[0].PurchaseLimit = 2;
    market[1].Id = 2;
    market[1].ResContent = Item(kGold, 500);
    market[1].CostItem = Item(kDiamond, 10);
    // Zero means no purchase limit here, unlike good 1, which stops after two.
    market[1].PurchaseLimit = 0;
    out.Set(cfg::Shop::HeiShiRes::kBlockName, cfg::WriteTable(market));

    std::vector<cfg::VerticalDefine> one = Rows<cfg::VerticalDefine>(shipped, cfg::Vertical::kBlockName);
    // Vertical is used as a table of one row; front() requires the shipped block to hold at least
    // that row.
    cfg::VerticalDefine& v = one.front();
    v.ShopFreeLotteryEquipNum = v.ShopFreeLotteryCheatsNum = v.ShopFreeLotteryPetNum = 1;
    v.ShopWatchAdGetEnergyNum = v.ShopWatchAdGetGoldNum = v.ShopWatchAdGetStickNum = 2;
    v.ShopWatchAdGetCollegeBadgeNum = 2;
    v.XingShangRefreshNum = 2;
    v.XingShangRefreshCost = Item(kDiamond, kRefreshCost);
    v.ShopSellEnergy = Item(kEnergy, 10);
    v.ShopSellStick = Item(kDiamond, 20);
    v.ShopSellGold.ItemId = kGold;
    v.ShopSellGold.Time = 60;
    v.WatchAdGetCollegeBadge = Item(kBadge, 5);
    // This is what a paid energy purchase gives, 50 for 50 diamonds; the 10 in ShopSellEnergy is a
    // separate amount.
    v.SellEnergy = Item(kEnergy, kEnergyBought);
    out.Set(cfg::Vertical::kBlockName, cfg::WriteTable(one));
}

}  // namespace

const std::string& ShopDesignData() {
    // Written on the first call and reused afterwards, so tests in one process share the file and
    // must not change it.
    static const std::string path = WriteDesignData("shop", Edit);
    return path;
}

}  // namespace PlayServer::Test
