/*
 * Loads generated table classes from small blocks and checks what each table shape promises:
 * lookup by one key, by several separate indexes, by a pair of keys, a plain list without keys, or
 * a single row. Build writes records into a block and constructs the table from it, and the tests
 * then compare lookups with DataList, whose positions follow the block. Blocks with a special row
 * count or a repeated map key are written by hand instead. A malformed block is expected to fail
 * in the table's constructor with TableFormatError; a missing key shows only at lookup, as null or
 * KeyNotFoundError.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "App/Config/Gen/TableClasses.h"
#include "App/Config/TableWriter.h"
#include "Vell/Core/Exception.h"

namespace {

// Takes the rows through their written form, so a test sees what loading yields and not the
// structs it filled in. The buffer is a local that has ended by the time the caller uses the
// table, so a table must not need the TableBuffer object itself after its constructor.
template <class Table, class R>
std::unique_ptr<Table> Build(const std::vector<R>& rows) {
    cfg::TableBuffer b(cfg::WriteTable(rows));
    return std::make_unique<Table>(b);
}

// Keeps the order and the repeats of `ids`, which the block order and duplicate key tests rely on:
// {1, 2, 1} gives three rows named f1, f2 and f1.
std::vector<cfg::FunctionCfg> Functions(std::initializer_list<int> ids) {
    std::vector<cfg::FunctionCfg> rows(ids.size());
    int i = 0;
    for (int id : ids) {
        rows[static_cast<std::size_t>(i)].ID = id;
        rows[static_cast<std::size_t>(i)].Name = "f" + std::to_string(id);
        ++i;
    }
    return rows;
}

// Ids out of order tell block order from key order: a sorted map would give 10, 20, 30.
TEST(TableShapes, MapTableLookupsAndBlockOrder) {
    auto t = Build<cfg::Function>(Functions({30, 10, 20}));
    std::vector<int> order;
    for (const auto* row : t->DataList()) order.push_back(row->ID);
    EXPECT_EQ(order, (std::vector<int>{30, 10, 20}));
    std::vector<int> keys;
    for (const auto& [key, row] : t->DataMap()) {
        keys.push_back(key);
        EXPECT_EQ(row->ID, key);
    }
    EXPECT_EQ(keys, (std::vector<int>{30, 10, 20}));
    EXPECT_EQ(t->DataMap().size(), 3u);
    // Find gives the same row pointer as the list, so both views show one record and not two equal
    // copies.
    EXPECT_EQ(t->DataMap().Find(10), t->DataList()[1]);
    EXPECT_FALSE(t->DataMap().contains(40));
    ASSERT_EQ(t->DataList().size(), 3u);
    EXPECT_EQ(t->DataList()[1]->ID, 10);
    EXPECT_EQ(t->Get(20).Name, "f20");
    EXPECT_EQ((*t)[30].Name, "f30");
    EXPECT_EQ(t->GetOrDefault(40), nullptr);
    EXPECT_THROW(t->Get(40), Vell::KeyNotFoundError);
}

// Thousands of keys that share their low bits (as ids from data do), so the
// index grows and probes past collisions in every shape; past 65,535 rows a
// row's position no longer fits the small slots.
TEST(TableShapes, EveryRowOfALargeTableIsFoundAndNoOtherKey) {
    for (const int kRows : {3000, 70000}) {
        std::vector<int> ids;
        // Gives -1024, 2048, -3072 and so on: multiples of 1024, so the low ten bits are zero, and
        // each of a different size, so none repeats. The largest, 1024 * 70,000 = 71,680,000,
        // still fits an int.
        for (int i = 0; i < kRows; ++i) ids.push_back((i % 2 ? 1 : -1) * 1024 * (i + 1));
        std::vector<cfg::FunctionCfg> functions(kRows);
        std::vector<cfg::ShopResCfg> shop(kRows);
        std::vector<cfg::Combat::FFSkillActionCfg> actions(kRows);
        for (int i = 0; i < kRows; ++i) {
            const auto r = static_cast<std::size_t>(i);
            functions[r].ID = ids[r];
            shop[r].Id = ids[r];
            shop[r].PackageId = "package." + std::to_string(ids[r]);
            // Seven heroes share the rows, up to 10,000 each, so the hero alone can't pick a row;
            // the action name differs in each.
            actions[r].HeroId = i % 7;
            actions[r].ActionName = "Skill" + std::to_string(i);
        }
        auto map = Build<cfg::Function>(functions);
        auto index = Build<cfg::Shop::ShopRes>(shop);
        auto twoKey = Build<cfg::Combat::FFSkillAction>(actions);
        for (int i = 0; i < kRows; ++i) {
            const auto r = static_cast<std::size_t>(i);
            ASSERT_EQ(map->GetOrDefault(ids[r]), map->DataList()[r]) << ids[r];
            ASSERT_EQ(index->GetById(ids[r]), index->DataList()[r]);
            ASSERT_EQ(index->GetByPackageId(shop[r].PackageId), index->DataList()[r]);
            ASSERT_EQ(twoKey->Get(i % 7, actions[r].ActionName), twoKey->DataList()[r]);
            // One more than a multiple of 1024 is never a key here. In the next check the name
            // exists, but under another hero number, so a lookup that compared the name alone
            // would find a row.
            EXPECT_EQ(map->GetOrDefault(ids[r] + 1), nullptr);
            EXPECT_EQ(twoKey->Get(i % 7 + 1, actions[r].ActionName), nullptr);
        }
        EXPECT_EQ(index->GetByPackageId("package."), nullptr);

        // The last row repeats the first one's keys.
        functions.back().ID = ids[0];
        // Row 0 has hero 0 % 7 = 0, so a fresh row, with HeroId at its default of 0, needs just
        // the name to repeat the pair.
        actions.back() = cfg::Combat::FFSkillActionCfg();
        actions.back().ActionName = actions[0].ActionName;
        // The equal keys stand at the two ends of the table, so the last row must still meet an
        // entry made before the index grew.
        EXPECT_THROW(Build<cfg::Function>(functions), cfg::TableFormatError) << kRows;
        EXPECT_THROW(Build<cfg::Combat::FFSkillAction>(actions), cfg::TableFormatError) << kRows;
    }
}

TEST(TableShapes, RecordCountsBelowOneAreEmptyTables) {
    for (const char* count : {"\x00", "\xF0\xFF\xFF\xFF\xFF"}) {
        // The length can't come from strlen: the first block is a single zero byte, which strlen
        // would measure as 0.
        cfg::Bytes block(count, count + (count[0] ? 5 : 1));
        cfg::TableBuffer b(block);
        cfg::Function t(b);
        EXPECT_TRUE(t.DataList().empty());
        EXPECT_EQ(t.GetOrDefault(0), nullptr);
    }
}

TEST(TableShapes, StringKeysAreFoundByView) {
    std::vector<cfg::MallItemCfg> rows(2);
    rows[0].PackageId = "gift.a";
    rows[1].PackageId = "gift.b";
    auto t = Build<cfg::Mall::MallItem>(rows);
    const std::string_view key = "gift.b";
    ASSERT_NE(t->GetOrDefault(key), nullptr);
    EXPECT_EQ(t->GetOrDefault(key)->PackageId, "gift.b");
    // Case counts in a key.
    EXPECT_EQ(t->GetOrDefault("GIFT.B"), nullptr);
    EXPECT_THROW(t->Get("none"), Vell::KeyNotFoundError);
}

TEST(TableShapes, MultiIndexTableLooksUpEveryIndexAndReturnsNullWhenAbsent) {
    std::vector<cfg::ShopResCfg> rows(2);
    rows[0].Id = 1;
    rows[0].PackageId = "p1";
    rows[1].Id = 2;
    rows[1].PackageId = "p2";
    auto t = Build<cfg::Shop::ShopRes>(rows);
    EXPECT_EQ(t->GetById(2)->PackageId, "p2");
    EXPECT_EQ(t->GetByPackageId("p1")->Id, 1);
    EXPECT_EQ(t->GetById(3), nullptr);
    EXPECT_EQ(t->GetByPackageId("p3"), nullptr);
}

// Hero 7 and "Born_" both occur twice, so neither key alone decides: (7, "Attack") is row 1 and
// (8, "Born_") is row 2.
TEST(TableShapes, TwoKeyTableComparesBothKeysExactly) {
    std::vector<cfg::Combat::FFSkillActionCfg> rows(3);
    rows[0].HeroId = 7;
    rows[0].ActionName = "Born_";
    rows[1].HeroId = 7;
    rows[1].ActionName = "Attack";
    rows[2].HeroId = 8;
    rows[2].ActionName = "Born_";
    auto t = Build<cfg::Combat::FFSkillAction>(rows);
    EXPECT_EQ(t->Get(7, "Attack"), t->DataList()[1]);
    EXPECT_EQ(t->Get(8, std::string_view("Born_")), t->DataList()[2]);
    EXPECT_EQ(t->Get(7, "attack"), nullptr);
    EXPECT_EQ(t->Get(9, "Born_"), nullptr);
}

TEST(TableShapes, ListTableKeepsEveryRowInBlockOrder) {
    std::vector<cfg::Combat::FFSkillGroupCfg> rows(4);
    const int heroes[] = {5, 6, 5, 5};
    for (std::size_t i = 0; i < rows.size(); ++i) {
        rows[i].ID = 1;  // no key: repeats are fine
        rows[i].HeroId = heroes[i];
        // Holds the row's position: rows 0, 2 and 3 are otherwise alike, so only this field would
        // show two of them swapped.
        rows[i].SkillID = static_cast<int>(i);
    }
    auto t = Build<cfg::Combat::FFSkillGroup>(rows);
    ASSERT_EQ(t->DataList().size(), 4u);
    for (std::size_t i = 0; i < rows.size(); ++i) {
        EXPECT_EQ(t->DataList()[i]->HeroId, heroes[i]);
        EXPECT_EQ(t->DataList()[i]->SkillID, static_cast<int>(i));
    }
}

TEST(TableShapes, OneRowTableNeedsExactlyOneRow) {
    for (int count : {0, 2}) {
        cfg::BlockWriter w;
        w.WriteSize(count);
        // As many records follow as the count says, so the count itself is all there is to reject.
        for (int i = 0; i < count; ++i) Write(w, cfg::Combat::FFVerticalDefine());
        cfg::TableBuffer b(w.Take());
        try {
            cfg::Combat::FFVertical t(b);
            ADD_FAILURE() << "count " << count << " loaded";
        } catch (const cfg::TableFormatError& e) {
            EXPECT_EQ(e.Detail(), "table mode=one, but size != 1");
        }
    }
    std::vector<cfg::Combat::FFVerticalDefine> one(1);
    one[0].Gravity = 981;
    auto t = Build<cfg::Combat::FFVertical>(one);
    EXPECT_EQ(t->Gravity(), 981);
}

TEST(TableShapes, RepeatedKeysFailInEveryShape) {
    // True only for a TableFormatError whose detail starts with "duplicate key"; the rest of the
    // text is left open. A build that succeeds gives false, and an exception of another type
    // escapes and fails the test.
    auto fails = [](auto&& build) {
        try {
            build();
        } catch (const cfg::TableFormatError& e) {
            return e.Detail().rfind("duplicate key", 0) == 0;
        }
        return false;
    };
    EXPECT_TRUE(fails([] { Build<cfg::Function>(Functions({1, 2, 1})); })) << "map";
    // The Ids differ, so the first index fills without complaint and only PackageId can cause the
    // failure.
    EXPECT_TRUE(fails([] {
        std::vector<cfg::ShopResCfg> rows(2);
        rows[0].Id = 1;
        rows[1].Id = 2;
        rows[0].PackageId = rows[1].PackageId = "same";
        Build<cfg::Shop::ShopRes>(rows);
    })) << "second index of a multi-index table";
    EXPECT_TRUE(fails([] {
        std::vector<cfg::Combat::FFSkillActionCfg> rows(2);
        rows[0].HeroId = rows[1].HeroId = 3;
        rows[0].ActionName = rows[1].ActionName = "Skill1";
        Build<cfg::Combat::FFSkillAction>(rows);
    })) << "two-key";
    // Both equal Ids sit in the list of a single record, so the table's own key plays no part.
    EXPECT_TRUE(fails([] {
        std::vector<cfg::GuideTaskStepCfg> rows(1);
        rows[0].StepList.resize(2);
        rows[0].StepList[0].Id = rows[0].StepList[1].Id = 4;
        Build<cfg::GuideTaskSteps>(rows);
    })) << "index of a list field";
    EXPECT_TRUE(fails([] {
        std::vector<cfg::CuriosaDropItemCfg> rows(1);
        rows[0].CuriosaDropData.resize(2);
        rows[0].CuriosaDropData[0].Chapterid = rows[0].CuriosaDropData[1].Chapterid = 3;
        Build<cfg::CuriosaDropItem>(rows);
    })) << "chapter of one curiosa drop record";
    // One record whose map holds the entries 3 -> 0 and 3 -> 1. The values differ, so it is the
    // key alone that counts as the repeat.
    EXPECT_TRUE(fails([] {
        cfg::BlockWriter w;
        w.WriteSize(1);
        w.WriteInt(1);                                             // PoolID
        w.WriteInt(0);                                             // PoolType
        w.WriteSize(2);                                            // RankProbability
        for (int i = 0; i < 2; ++i) w.WriteInt(3), w.WriteInt(i);  // quality SSR twice
        cfg::TableBuffer b(w.Take());
        cfg::Items::ItemDropPool t(b);
    })) << "map field";
}

TEST(TableShapes, ListFieldIndexFindsElementsByTheirKey) {
    std::vector<cfg::Shop::XingShangResCfg> rows(1);
    rows[0].Id = 1;
    rows[0].Res.resize(2);
    rows[0].Res[0].ResId = 11;
    rows[0].Res[1].ResId = 12;
    auto t = Build<cfg::Shop::XingShangRes>(rows);
    const auto& row = t->Get(1);
    ASSERT_NE(row.Res_Index.Find(12), nullptr);
    // Find points at the index's entry, which is itself a pointer to the element, hence the extra
    // dereference. The address shows that the index refers into the row's own list and not to a
    // copy.
    EXPECT_EQ(*row.Res_Index.Find(12), &row.Res[1]);
    EXPECT_EQ(row.Res_Index.Find(13), nullptr);
}

}  // namespace
