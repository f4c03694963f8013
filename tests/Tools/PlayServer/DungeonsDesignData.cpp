/*
 * Replaces whole tables of the shipped data with small ones whose bounds the dungeon tests can
 * reach. Tables whose rows need more than the edit sets are copied from the first shipped row, the
 * others start from default rows. The edit is reusable on its own, and the accessor at the end
 * runs it through the design data writer and keeps the path.
 */
#include "tests/Tools/PlayServer/DungeonsDesignData.h"

#include <functional>
#include <utility>
#include <vector>

#include "App/Config/Gen/TableClasses.h"
#include "App/Config/TableBuffer.h"
#include "App/Config/TableWriter.h"
#include "tests/Tools/PlayServer/DesignDataFile.h"

namespace PlayServer::Test {
namespace {

cfg::item::Simple Item(std::int32_t id, std::int64_t num) {
    cfg::item::Simple s;
    s.Id = id;
    s.Num = num;
    return s;
}

// `n` readings of a shipped table's first row, each edited by `edit` with its position.
template <class Row>
std::vector<Row> Copies(const cfg::BlockMap& shipped, const char* block, int n,
                        const std::function<void(int, Row&)>& edit) {
    std::vector<Row> rows;
    for (int i = 0; i < n; ++i) {
        // A new buffer for each copy begins at the table's start; reading the size steps over the
        // row count, so the row is then parsed from the first one's bytes.
        cfg::TableBuffer b = shipped.at(block).Buffer();
        b.ReadSize();
        Row row(b);
        edit(i, row);
        rows.push_back(std::move(row));
    }
    return rows;
}

// Rows start value-initialised, so a field that the edit leaves alone keeps its default, not a
// shipped value.
template <class Row>
std::vector<Row> Fresh(int n, const std::function<void(int, Row&)>& edit) {
    std::vector<Row> rows(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) edit(i, rows[static_cast<std::size_t>(i)]);
    return rows;
}

}  // namespace

void EditDungeons(cfg::ContainerWriter& out, const cfg::BlockMap& shipped) {
    using namespace DungeonsData;
    // 33 levels are one more than a 32-bit mark can hold, which the first-pass test needs.
    out.Set(cfg::ArtifactDungeonLevel::kBlockName,
            cfg::WriteTable(Copies<cfg::ArtifactDungeonLevelCfg>(
                shipped, cfg::ArtifactDungeonLevel::kBlockName, 33, [](int i, auto& r) {
                    r.ID = i + 1;
                    r.DungeonID = 1;
                    r.LevelDifficult = i + 1;
                })));
    std::vector<cfg::ArtifactDungeonShopCfg> shop(1);
    shop[0].ID = 1;
    // Both exchanges sit in the one shop row at the same price and differ only in id and count, so
    // a refusal of one but not the other comes from the count.
    for (const auto& [id, count] : {std::pair{kOnceItem, 1}, std::pair{kFiveTimesItem, 5}}) {
        cfg::ArtifactDungeonShopExchangeItem& e = shop[0].ExchangeItem.emplace_back();
        e.Id = id;
        e.ExchangeCount = count;
        e.Itemid = Item(kDiamond, 5);
        e.ExchangeCostItem = Item(kGold, 100);
    }
    out.Set(cfg::ArtifactDungeonShop::kBlockName, cfg::WriteTable(shop));
    // The three rewards of a row differ in amount, 10, 20 and 30 diamonds, so a balance tells
    // which was paid.
    out.Set(cfg::ArtifactDungeonTokenReward::kBlockName,
            cfg::WriteTable(Fresh<cfg::ArtifactDungeonTokenRewardCfg>(2, [](int i, auto& r) {
                r.ID = i + 1;
                r.Vitality = i + 1;
                r.UnChargeReward = Item(kDiamond, 10);
                r.ChargeReward32 = Item(kDiamond, 20);
                r.ChargeReward64 = Item(kDiamond, 30);
            })));

    // Indexed by row: level 3 is floors[2], floor 2. Two levels share floor 1, so a level's ID and
    // its floor differ from level 2 on; level 5 is on floor 4, with three floors below it.
    const int floors[] = {1, 1, 2, 3, 4};
    out.Set(cfg::GodWarDungeon::kBlockName,
            cfg::WriteTable(Copies<cfg::GodWarDungeonCfg>(shipped, cfg::GodWarDungeon::kBlockName, 5,
                                                          [&](int i, auto& r) {
                                                              r.ID = i + 1;
                                                              r.DungeonID = floors[i];
                                                              r.Level = i == 1 ? 5 : 1;
                                                              r.IsCanSelectEnhance = i == 1;
                                                          })));
    // An offer holds three, so four enhancements of equal weight leave one out and offers can
    // differ between draws.
    out.Set(cfg::GodWarEnhance::kBlockName,
            cfg::WriteTable(Fresh<cfg::GodWarEnhanceCfg>(4, [](int i, auto& r) {
                r.Id = i + 1;
                r.Weight = 1;
                r.Type = cfg::Role::AttrType::Attack;
                r.Value = 10;
            })));
    out.Set(cfg::GodWarEnhanceSlot::kBlockName,
            cfg::WriteTable(Fresh<cfg::GodWarEnhanceSlotCfg>(2, [](int i, auto& r) {
                r.Slot = i;
                r.UnlockDungeonLevel = i == 0 ? 1 : 3;
            })));
    out.Set(cfg::GodWarFastBattleReward::kBlockName,
            cfg::WriteTable(Fresh<cfg::GodWarFastBattleRewardCfg>(1, [](int, auto& r) {
                r.Id = 1;
                r.Section = 3;
                r.Reward.push_back(Item(kDiamond, 7));
            })));
    // Generic because both fund tables have the same field names: one edit fills the rows of
    // either type.
    const auto fund = [](int i, auto& r) {
        r.Id = i + 1;
        r.Level = i + 1;
        r.FreeReward = Item(kDiamond, 1);
        r.PaidReward.push_back(Item(kDiamond, 2));
    };
    out.Set(cfg::GodWarGrowthFundReward::kBlockName,
            cfg::WriteTable(Fresh<cfg::GodWarGrowthFundRewardCfg>(2, fund)));
    out.Set(cfg::LavaSecretGrowthFundReward::kBlockName,
            cfg::WriteTable(Fresh<cfg::LavaSecretGrowthFundRewardCfg>(2, fund)));

    // Copied rows keep the shipped first floor's waves, so kFloorSeconds holds for all three
    // floors.
    out.Set(cfg::LavaSecretDungeon::kBlockName,
            cfg::WriteTable(Copies<cfg::LavaSecretDungeonCfg>(shipped, cfg::LavaSecretDungeon::kBlockName, 3,
                                                              [](int i, auto& r) {
                                                                  r.ID = i + 1;
                                                                  r.DungeonID = i + 1;
                                                              })));
    out.Set(cfg::LavaSecretLevelReward::kBlockName,
            cfg::WriteTable(Fresh<cfg::LavaSecretLevelRewardCfg>(2, [](int i, auto& r) {
                r.Id = i + 1;
                r.Level = i + 1;
                r.Reward.push_back(Item(kDiamond, 3));
            })));
}

const std::string& DungeonsDesignData() {
    // A function-local static is initialised once, on the first call; later calls return the same
    // path and leave the file alone.
    static const std::string path = WriteDesignData("dungeons-design", EditDungeons);
    return path;
}

}  // namespace PlayServer::Test
