#include <gtest/gtest.h>

#include <set>

#include "App/Config/Gen/TableClasses.h"
#include "App/Config/TableWriter.h"
#include "App/Config/Tables.h"
#include "tests/Config/ConfigFixtures.h"

namespace {

struct Loaded {
    cfg::BlockMap blocks;
    std::vector<std::string> asked;
};

cfg::Tables::Loader LoaderOver(Loaded& l, const cfg::ContainerWriter& c) {
    l.blocks = cfg::ParseContainer(ConfigTest::Share(c.Build()));
    return [&l](const std::string& name) {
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
        EXPECT_EQ(infos[i].load, static_cast<int>(i) + 1);
    }
    EXPECT_NE(tables.TbGuide(), nullptr);
    EXPECT_NE(tables.FFBuySkillCost(), nullptr);
    EXPECT_EQ(tables.Vertical()->Row().PackagePlayGameUplimit, 0);
}

TEST(Registry, BlockNamesFollowTheRegistryNames) {
    std::set<std::string> names;
    for (const auto& t : cfg::Tables::Infos()) {
        std::string expected = t.registryName;
        for (char& c : expected)
            c = c == '.' ? '_' : static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        EXPECT_EQ(t.blockName, expected);
        names.insert(t.blockName);
    }
    EXPECT_EQ(names.size(), cfg::Tables::Infos().size());
    EXPECT_TRUE(names.contains("activitys_chargegiftactivity"));
    EXPECT_TRUE(names.contains("combat_ffskill"));
}

cfg::ContainerWriter WithTreasureToken() {
    // Vertical (load 8) refers forward to RechargeRebates (load 162).
    cfg::ContainerWriter c = ConfigTest::MinimalContainer();
    std::vector<cfg::VerticalDefine> v(1);
    v[0].RechargeRebatesActivityID = 77;
    c.Set("vertical", cfg::WriteTable(v));
    std::vector<cfg::RechargeRebatesCfg> r(1);
    r[0].ID = 77;
    c.Set("rechargerebates", cfg::WriteTable(r));
    return c;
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
    skills[0].BuffIDs = {5, 0, 7};
    skills[0].ScatterType = std::make_unique<cfg::ScatterTypeNone>();
    c.Set("combat_ffskill", cfg::WriteTable(skills));

    Loaded l;
    cfg::Tables tables;
    tables.Load(LoaderOver(l, c));
    EXPECT_EQ(tables.Vertical()->Row().RechargeRebatesActivityID_Ref,
              tables.RechargeRebates()->GetOrDefault(77));
    ASSERT_NE(tables.Vertical()->Row().RechargeRebatesActivityID_Ref, nullptr);
    const auto& refs = tables.FFSkill()->Get(1).BuffIDs_Ref;
    ASSERT_EQ(refs.size(), 3u);
    EXPECT_EQ(refs[0], tables.FFBuff()->GetOrDefault(5));
    EXPECT_EQ(refs[1], nullptr);
    EXPECT_EQ(refs[2], tables.FFBuff()->GetOrDefault(7));
}

TEST(Registry, AMissingLastBlockFailsAfterTheOthersWereBuiltAndBeforeAnyResolve) {
    cfg::ContainerWriter c = WithTreasureToken();
    c.Remove("combat_ffbuyskillcost");
    Loaded l;
    cfg::Tables tables;
    EXPECT_THROW(tables.Load(LoaderOver(l, c)), cfg::TableFormatError);
    EXPECT_EQ(l.asked.size(), cfg::Tables::Infos().size());
    ASSERT_NE(tables.Vertical(), nullptr);
    EXPECT_EQ(tables.Vertical()->Row().RechargeRebatesActivityID_Ref, nullptr);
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

TEST(Registry, AFormatErrorNamesTheTable) {
    cfg::ContainerWriter c = ConfigTest::MinimalContainer();
    c.Set("combat_ffhitdetail", ConfigTest::Hex("02 01"));
    Loaded l;
    cfg::Tables tables;
    try {
        tables.Load(LoaderOver(l, c));
        FAIL() << "a cut block loaded";
    } catch (const cfg::TableFormatError& e) {
        EXPECT_EQ(e.Table(), "Combat.FFHitDetail");
        EXPECT_NE(std::string(e.what()).find("Combat.FFHitDetail"), std::string::npos);
    }
}

TEST(Registry, EveryTableRoundTripsSchemaDrivenRows) {
    ConfigTest::RowMaker maker(11);
    for (const auto& t : cfg::Tables::Infos()) {
        const int rows = std::string_view(t.shape) == "one" ? 1 : 3;
        const cfg::Bytes block = maker.Table(t.record, rows);
        cfg::TableBuffer b(block);
        EXPECT_EQ(t.roundTrip(b), block) << t.registryName;
    }
}

}  // namespace
