#pragma once
#include <cstdint>
#include <string>

#include "App/Config/BlockWriter.h"
#include "App/Config/ConfigContainer.h"

namespace PlayServer::Test {

// The shipped design data with dungeons big enough to have bounds: artifact
// dungeon 1 with levels 1 to 33 (a key, item 9, each; 50 diamonds first), a
// shop of item 11 (once) and 12 (five times), each 5 diamonds for 100 gold,
// token rows 1 and 2 at vitality 1 and 2; the tower's levels 1 to 5 on floors
// 1, 1, 2, 3, 4, level 2 opening a pick, enhancements 1 to 4, slot 0 open from
// floor 1 and slot 1 from floor 3, a fast reward from 3 cleared floors, fund
// rows 1 and 2 at levels 1 and 2; lava floors 1 to 3, floor rewards and fund
// rows 1 and 2 at floors (levels) 1 and 2. Written once per test process; the
// path of the file.
const std::string& DungeonsDesignData();
// Its edits over the shipped data, for a fixture that adds its own.
void EditDungeons(cfg::ContainerWriter& out, const cfg::BlockMap& shipped);

namespace DungeonsData {
inline constexpr std::int32_t kGold = 100001, kDiamond = 2, kKey = 9;
inline constexpr std::int32_t kOnceItem = 11, kFiveTimesItem = 12;
// The chapter that opens the tower and the lava dungeon.
inline constexpr std::int32_t kFloorsChapter = 3;
// The seconds every tower level and lava floor (the shipped first floor's
// goal of 8 kills in waves of 3 every 5 s) takes at the least: three waves.
inline constexpr std::int64_t kFloorSeconds = 10;
}  // namespace DungeonsData

}  // namespace PlayServer::Test
