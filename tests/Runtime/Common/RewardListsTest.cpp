/*
 * Loads a small item table into ConfigManager before each test, then runs StaticHelper over reward
 * messages and item lists built by hand. The helper looks ids up in that table, so the table has
 * to be in place before a reward is formatted, and id 9999 serves as one without a record. The
 * tests cover cell order, tip ids and flags, merging and sorting, and the parsing of notice links.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "App/Config/ConfigManager.h"
#include "App/Runtime/Common/StaticHelper.h"
#include "tests/Config/TableLoaders.h"
#include "tests/Support/EngineTest.h"

namespace App::Runtime::Test {
namespace {

using Common::StaticHelper;

constexpr int kStick = 1, kGold = 2, kEquip = 3, kSR = 4, kUR = 5, kPet = 6, kHero = 7, kCheats = 8;

class RewardListsTest : public Vell::Test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        struct Row {
            int id;
            const char* flag;
            cfg::ItemType type;
            cfg::TypeQuality quality;
        };
        // Stick and Gold share type and quality, so just their id and flag tell them apart; the
        // two RandomItem rows differ in quality and so show the ordering by it.
        const Row rows[] = {
            {kStick, "Stick", cfg::ItemType::All, cfg::TypeQuality::N},
            {kGold, "Gold", cfg::ItemType::All, cfg::TypeQuality::N},
            {kEquip, "", cfg::ItemType::Equip, cfg::TypeQuality::N},
            {kSR, "", cfg::ItemType::RandomItem, cfg::TypeQuality::SR},
            {kUR, "", cfg::ItemType::RandomItem, cfg::TypeQuality::UR},
            {kPet, "", cfg::ItemType::Pet, cfg::TypeQuality::R},
            {kHero, "", cfg::ItemType::Hero, cfg::TypeQuality::R},
            {kCheats, "", cfg::ItemType::Artifact, cfg::TypeQuality::R},
        };
        std::vector<cfg::Items::ItemCfg> items;
        for (const Row& r : rows) {
            cfg::Items::ItemCfg c;
            c.ID = r.id;
            c.Flag = r.flag;
            c.Type = static_cast<int>(r.type);
            c.Quality = r.quality;
            items.push_back(std::move(c));
        }
        auto tables = std::make_shared<cfg::Tables>();
        // The rows are written in the table format and read back, so the tests see them through
        // the same loading step as a real table.
        tables->Load(ConfigTest::LoaderOf({{"items_item", cfg::WriteTable(items)}}));
        Oru::App::Config::ConfigManager::SetTables(tables);
    }
    static ::App::ItemInfoData* Add(::Server::CommonReward& r, int id, std::int64_t num,
                                    std::int64_t sid = 0) {
        // The message owns the new entry. The returned pointer lets a test set further flags and
        // stays valid while the message lives.
        auto* i = r.add_items();
        i->set_id(id);
        i->set_num(num);
        i->set_itemsid(sid);
        return i;
    }
};

TEST_F(RewardListsTest, CellsLeadWithStickGoldAndEquipmentThenGoByQuality) {
    ::Server::CommonReward reward;
    Add(reward, kSR, 1);
    Add(reward, kGold, 100);
    Add(reward, kUR, 1);
    Add(reward, 9999, 1);  // no record: skipped
    Add(reward, kEquip, 1, (std::int64_t{1} << 33) + 5);
    Add(reward, kStick, 7);
    std::vector<int> order;
    for (const auto& cell : StaticHelper::CommonRewardFormat(reward)) order.push_back(cell.Cid);
    // The SR item was added first yet comes last, and UR goes ahead of it by quality. The gold
    // count of 100 has no influence.
    EXPECT_EQ(order, (std::vector<int>{kStick, kGold, kEquip, kUR, kSR}));
}

TEST_F(RewardListsTest, TipIdsKeepWholeSidsAndNewFlagsOnlyCheatsAndPets) {
    ::Server::CommonReward reward;
    // The value 8589934597 does not fit in 32 bits; cut to them it would become 5.
    const std::int64_t bigSid = (std::int64_t{1} << 33) + 5;
    Add(reward, kEquip, 1, bigSid);
    Add(reward, kHero, 1, bigSid + 1)->set_isnew(true);
    Add(reward, kPet, 1)->set_isnew(true);
    Add(reward, kSR, 2, 77)->set_isnew(true);
    auto* first = Add(reward, kUR, 1);
    first->set_isfirstpassreward(true);
    // Keying by item id works because each id is added once here. A missing cell would show up
    // below as a default one with wrong values.
    std::map<int, Common::CommonGainRewardItem> byId;
    for (auto& cell : StaticHelper::CommonRewardFormat(reward)) byId[cell.Cid] = cell;
    EXPECT_EQ(byId[kEquip].ShowTipID, bigSid) << "a cut sid names another piece";
    EXPECT_EQ(byId[kEquip].Uid, bigSid);
    // Equipment and the hero take their sid as tip id, whereas the SR item below keeps its item id
    // in spite of its sid of 77.
    EXPECT_EQ(byId[kHero].ShowTipID, bigSid + 1);
    EXPECT_FALSE(byId[kHero].IsNew);
    EXPECT_TRUE(byId[kPet].IsNew);
    EXPECT_EQ(byId[kSR].ShowTipID, kSR);
    EXPECT_EQ(byId[kSR].Count, 2);
    EXPECT_FALSE(byId[kSR].IsNew);
    EXPECT_TRUE(byId[kUR].IsFirstPassReward);
    EXPECT_FALSE(byId[kUR].SpecialIds.has_value());
}

TEST_F(RewardListsTest, CombiningMergesIntoTheFirstEntryAndNeverMergesEquipment) {
    std::vector<cfg::item::Simple> simples(5);
    const std::pair<int, std::int64_t> pairs[] = {
        {kGold, 10}, {kGold, 5}, {kEquip, 1}, {kEquip, 1}, {9999, 1}};
    for (int i = 0; i < 5; ++i) {
        simples[i].Id = pairs[i].first;
        simples[i].Num = pairs[i].second;
    }
    auto list = StaticHelper::SimplesToItemExtends(simples);
    ASSERT_EQ(list.size(), 5u);
    // An id without a record leaves a null in its place, so positions still match the input.
    EXPECT_EQ(list[4], nullptr);
    // Five entries become three: gold 10 + 5 = 15 in one, two separate pieces of equipment, and
    // the null dropped.
    const auto merged = StaticHelper::CombineItemExtendList(list);
    ASSERT_EQ(merged.size(), 3u);
    EXPECT_EQ(merged[0], list[0]) << "the first occurrence carries the total";
    // The total is written into the object that the input list shares, so merging changes the
    // caller's entries too.
    EXPECT_EQ(list[0]->Num, 15);
    EXPECT_EQ(merged[1]->ID, kEquip);
    EXPECT_EQ(merged[2]->ID, kEquip);
    EXPECT_TRUE(StaticHelper::CombineItemExtendList({}).empty());

    auto sorted = merged;
    sorted.push_back(StaticHelper::SimpleToItemExtend(simples[0]));
    StaticHelper::SortItemExtendList(sorted);
    // Here equipment comes before gold, the reverse of the reward cells' order.
    EXPECT_EQ(sorted[0]->ID, kEquip);
    EXPECT_EQ(sorted.back()->ID, kGold);
}

TEST_F(RewardListsTest, NoticeLinksKeepTheFirstAddressOfAKeyAndWholeAddresses) {
    EXPECT_EQ(StaticHelper::FormatNoticeHyperLink("a:x|endb:https://h/p?q=1|enda:z|endnocolon|end"),
              (std::vector<std::pair<std::string, std::string>>{{"a", "x"}, {"b", "https://h/p?q=1"}}));
}

}  // namespace
}  // namespace App::Runtime::Test
