/*
 * Builds config containers in memory and checks how the table registry loads them: which blocks
 * are asked for and in what order, when references between rows are filled in, and what a failed
 * load leaves behind. The loading tests start from a minimal container, change some of its blocks,
 * and hand cfg::Tables a loader that notes the names requested. That record shows how far a load
 * got. The last test needs no container and round-trips generated rows through each registered
 * table.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string_view>

#include "App/Config/Gen/TableClasses.h"
#include "App/Config/TableWriter.h"
#include "App/Config/Tables.h"
#include "tests/Config/ConfigFixtures.h"

namespace {

// Backs one loader, which keeps a reference to it, so it must outlive the load. Names are appended
// and never cleared, so each load gets a fresh one.
struct Loaded {
    cfg::BlockMap blocks;
    std::vector<std::string> asked;
};

cfg::Tables::Loader LoaderOver(Loaded& l, const cfg::ContainerWriter& c) {
    l.blocks = cfg::ParseContainer(ConfigTest::Share(c.Build()));
    return [&l](const std::string& name) {
        // Noted before the lookup, so a missing block still counts as asked for; the failure tests
        // rely on that.
        l.asked.push_back(name);
        auto it = l.blocks.find(name);
        if (it == l.blocks.end()) throw cfg::TableFormatError(name, "no block");
        return it->second.Buffer();
    };
}

TEST(Registry, MinimalContainerLoadsEveryTableOnceInLoadOrder) {
    Loaded l;
    cfg::Tables tables;
    tables.Load(LoaderOver(l, ConfigTest::MinimalContainer()));
    const auto& infos = cfg::Tables::Infos();
    ASSERT_EQ(l.asked.size(), infos.size());
    for (std::size_t i = 0; i < infos.size(); ++i) {
        EXPECT_EQ(l.asked[i], infos[i].blockName);
        // Load numbers start at 1: the entry at index 0 has load 1.
        EXPECT_EQ(infos[i].load, static_cast<int>(i) + 1);
    }
    EXPECT_NE(tables.TbGuide(), nullptr);
    EXPECT_NE(tables.FFBuySkillCost(), nullptr);
    EXPECT_EQ(tables.Vertical()->PackagePlayGameUplimit(), 0);
}

TEST(Registry, BlockNamesFollowTheRegistryNames) {
    std::set<std::string> names;
    for (const auto& t : cfg::Tables::Infos()) {
        std::string expected = t.registryName;
        // Dots become underscores and letters lower case, as in "Combat.FFSkill" to
        // "combat_ffskill". The cast to unsigned char matters because std::tolower is undefined
        // for most negative values.
        for (char& c : expected)
            c = c == '.' ? '_' : static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        EXPECT_EQ(t.blockName, expected);
        names.insert(t.blockName);
    }
    // The set drops repeats, so equal sizes mean no two tables share a block name.
    EXPECT_EQ(names.size(), cfg::Tables::Infos().size());
    EXPECT_TRUE(names.contains("activitys_chargegiftactivity"));
    EXPECT_TRUE(names.contains("combat_ffskill"));
}

cfg::ContainerWriter WithTreasureToken(cfg::ContainerWriter c = ConfigTest::MinimalContainer()) {
    // Vertical (load 8) refers forward to RechargeRebates (load 162).
    std::vector<cfg::VerticalDefine> v(1);
    v[0].RechargeRebatesActivityID = 77;
    c.Set("vertical", cfg::WriteTable(v));
    std::vector<cfg::RechargeRebatesCfg> r(1);
    r[0].ID = 77;
    c.Set("rechargerebates", cfg::WriteTable(r));
    return c;
}

// What the constants row's reference to the rebates found, as the registry's
// text of that table shows it: the found row's text, or "null".
std::string VerticalRebatesRef(const cfg::Tables& tables) {
    const auto& infos = cfg::Tables::Infos();
    const auto it = std::find_if(infos.begin(), infos.end(), [](const cfg::TableInfo& t) {
        return std::string(t.registryName) == "Vertical";
    });
    const std::string text = it->text(tables);
    // The _Ref suffix picks the resolved reference and not the plain key. Its value runs to the
    // end of the line; without a newline, substr clamps the count to the end of the text. An empty
    // result means the mark was not found, which differs from "null".
    const std::string mark = " RechargeRebatesActivityID_Ref:";
    const auto at = text.find(mark);
    return at == std::string::npos ? std::string()
                                   : text.substr(at + mark.size(), text.find('\n', at) - at - mark.size());
}

TEST(Registry, ReferencesResolveForwardAndListsKeepMissingKeysAsNull) {
    cfg::ContainerWriter c = WithTreasureToken();
    std::vector<cfg::Combat::FFBuffCfg> buffs(3);
    buffs[0].ID = 5;
    buffs[1].ID = 7;
    buffs[2].ID = 9;
    c.Set("combat_ffbuff", cfg::WriteTable(buffs));
    std::vector<cfg::Combat::FFSkillCfg> skills(1);
    skills[0].ID = 1;
    // Key 0 has no row among buffs 5, 7 and 9, so the resolved list must hold a null in the middle
    // and not shrink to two entries. That keeps BuffIDs_Ref in step with BuffIDs, index for index.
    skills[0].BuffIDs = {5, 0, 7};
    skills[0].ScatterType = std::make_unique<cfg::ScatterTypeNone>();
    c.Set("combat_ffskill", cfg::WriteTable(skills));

    Loaded l;
    cfg::Tables tables;
    tables.Load(LoaderOver(l, c));
    ASSERT_NE(tables.RechargeRebates()->GetOrDefault(77), nullptr);
    EXPECT_EQ(VerticalRebatesRef(tables), tables.RechargeRebates()->GetOrDefault(77)->ToString());
    const auto& refs = tables.FFSkill()->Get(1).BuffIDs_Ref;
    ASSERT_EQ(refs.size(), 3u);
    EXPECT_EQ(refs[0], tables.FFBuff()->GetOrDefault(5));
    EXPECT_EQ(refs[1], nullptr);
    EXPECT_EQ(refs[2], tables.FFBuff()->GetOrDefault(7));
}

// Row 77 is in the container, yet the reference to it still reads "null" after the failure.
// References are therefore resolved in a pass after the tables are built; resolving each table as
// it is built would break this test.
TEST(Registry, AMissingLastBlockFailsAfterTheOthersWereBuiltAndBeforeAnyResolve) {
    cfg::ContainerWriter c = WithTreasureToken();
    c.Remove("combat_ffbuyskillcost");
    Loaded l;
    cfg::Tables tables;
    EXPECT_THROW(tables.Load(LoaderOver(l, c)), cfg::TableFormatError);
    EXPECT_EQ(l.asked.size(), cfg::Tables::Infos().size());
    ASSERT_NE(tables.Vertical(), nullptr);
    EXPECT_EQ(VerticalRebatesRef(tables), "null");
    EXPECT_EQ(tables.FFBuySkillCost(), nullptr);
}

TEST(Registry, ExtraBlocksAreNeverRead) {
    cfg::ContainerWriter c = ConfigTest::MinimalContainer();
    c.Add("nosuchtable", ConfigTest::Hex("FF FF"));
    Loaded l;
    cfg::Tables tables;
    tables.Load(LoaderOver(l, c));
    EXPECT_EQ(std::count(l.asked.begin(), l.asked.end(), "nosuchtable"), 0);
}

TEST(Registry, AFormatErrorPropagatesAsTheReadRaisedIt) {
    cfg::ContainerWriter c = ConfigTest::MinimalContainer();
    // A count of two rows followed by a single byte, so the data runs out inside the rows. Load
    // must pass that error on without adding the block's name.
    c.Set("combat_ffhitdetail", ConfigTest::Hex("02 01"));
    Loaded l;
    cfg::Tables tables;
    try {
        tables.Load(LoaderOver(l, c));
        FAIL() << "a cut block loaded";
    } catch (const cfg::TableFormatError& e) {
        EXPECT_EQ(e.Table(), "");
        EXPECT_EQ(e.Detail(), "");
    }
}

// A block of one row written twice: its key repeats.
cfg::Bytes RowTwice(const cfg::TableInfo& t) {
    ConfigTest::RowMaker maker(8);
    cfg::BlockWriter w;
    w.WriteSize(2);
    // The row index stays 0, which makes both rows the same, while the count of 2 is correct: the
    // repeated key is the only fault.
    for (int r = 0; r < 2; ++r) maker.Record(w, t.record, 0, 0);
    return w.Take();
}

// A block that claims one row more than it holds; `rows` rows make it long.
cfg::Bytes OneRowShort(const cfg::TableInfo& t, int rows) {
    ConfigTest::RowMaker maker(8);
    cfg::BlockWriter w;
    w.WriteSize(rows + 1);
    // Here the index advances, so the load fails on the absent row and not on a duplicate key.
    for (int r = 0; r < rows; ++r) maker.Record(w, t.record, r, 0);
    return w.Take();
}

TEST(Registry, TheFirstFailureEndsTheLoadBeforeTheNextBlockIsAskedFor) {
    const auto& infos = cfg::Tables::Infos();
    const auto indexOf = [&infos](std::string_view block) {
        for (std::size_t i = 0; i < infos.size(); ++i)
            if (block == infos[i].blockName) return i;
        return infos.size();
    };
    const std::size_t early = indexOf("chapter_chapterreward");
    const std::size_t big = indexOf("combat_ffskill");
    const std::size_t late = indexOf("combat_fftreasure");
    // The cases rest on this load order; moving these tables in the registry changes which fault
    // comes first.
    ASSERT_LT(early, big);
    ASSERT_LT(big, late);
    enum Fault { kCut, kRepeat, kMissing };
    struct Case {
        const char* what;
        std::vector<std::pair<std::size_t, Fault>> faults;
        std::size_t failing;
        std::string table;   // a missing block is named by the loader
        std::string detail;  // a short read has none
    };
    const Case cases[] = {
        {"a repeated key before a cut block", {{early, kRepeat}, {big, kCut}}, early, "", "duplicate key"},
        {"a cut block before a missing one", {{big, kCut}, {late, kMissing}}, big, "", ""},
        {"a missing block before a cut one",
         {{early, kMissing}, {big, kCut}},
         early,
         infos[early].blockName,
         "no block"},
    };
    for (const Case& k : cases) {
        cfg::ContainerWriter c = ConfigTest::MinimalContainer();
        for (const auto& [index, fault] : k.faults) {
            // A cut in the big table comes after 300 real rows, deep in a long block, and the load
            // must still not have asked for the next block by then.
            if (fault == kMissing)
                c.Remove(infos[index].blockName);
            else if (fault == kRepeat)
                c.Set(infos[index].blockName, RowTwice(infos[index]));
            else
                c.Set(infos[index].blockName, OneRowShort(infos[index], index == big ? 300 : 1));
        }
        Loaded l;
        cfg::Tables tables;
        try {
            tables.Load(LoaderOver(l, c));
            ADD_FAILURE() << k.what << ": loaded";
        } catch (const cfg::TableFormatError& e) {
            EXPECT_EQ(e.Table(), k.table) << k.what;
            // Compared as a prefix, so whatever follows "duplicate key" in the message is left
            // open.
            EXPECT_EQ(e.Detail().substr(0, k.detail.size()), k.detail) << k.what;
        }
        // The index is zero-based: a failure at index 4 means five names asked for. The later
        // fault's block must not be among them.
        ASSERT_EQ(l.asked.size(), k.failing + 1) << k.what;
        EXPECT_EQ(l.asked.back(), infos[k.failing].blockName) << k.what;
    }
}

TEST(Registry, EveryTableRoundTripsSchemaDrivenRows) {
    ConfigTest::RowMaker maker(11);
    for (const auto& t : cfg::Tables::Infos()) {
        const int rows = std::string_view(t.shape) == "one" ? 1 : 3;
        const cfg::Bytes block = maker.Table(t.record, rows);
        cfg::TableBuffer b(block);
        // The bytes written back must equal the bytes read, so a field that reader and writer
        // treat differently shows up here.
        EXPECT_EQ(t.roundTrip(b), block) << t.registryName;
    }
}

}  // namespace
