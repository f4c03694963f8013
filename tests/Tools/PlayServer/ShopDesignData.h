#pragma once
#include <cstdint>
#include <string>

namespace PlayServer::Test {

// The shipped design data with a shop small enough to reach its bounds:
// one free draw a day in each box; the cheats box (cheats 30001/30002 at
// 0.8, 30005 at 0.2) and the pet box (pet 3001) at 100 diamonds a draw,
// 900 ten, 8000 a hundred; the equipment box (pieces 20003/20008 at 0.9,
// the SSR 20004 at 0.1) at 100 diamonds, 900 ten, guaranteeing an SSR
// within 3 draws, then within 5; two ad payouts of each kind a day; two
// paid merchant refreshes a day at 20 diamonds; merchant slot 1 offering
// two of goods 11 (once), 12 (twice) and 13, slot 2 one of good 21 (three
// times), all for college badges; black-market goods 1 (twice, 50
// diamonds) and 2 (no limit, 10 diamonds); three energy purchases a day
// at 50 diamonds for 50 energy; an equipment bag of 11 pieces. Written once per test process; the path.
const std::string& ShopDesignData();

namespace ShopData {
inline constexpr std::int32_t kGold = 100001, kDiamond = 2, kEnergy = 3, kBadge = 100003;
inline constexpr std::int32_t kDrawCost = 100, kTenCost = 900, kHundredCost = 8000;
inline constexpr std::int32_t kSsrPiece = 20004, kEquipBag = 11;
inline constexpr std::int32_t kRefreshCost = 20, kEnergyCost = 50, kEnergyBought = 50;
}  // namespace ShopData

}  // namespace PlayServer::Test
