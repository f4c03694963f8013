/*
 * Checks how ArenaPlayerBattleData is filled from three sources: a robot's record, another
 * player's record, and the player's own growth features by way of ArenaModel. The fixture swaps in
 * tables with attributes, wings, a vein, an artifact and base rates. Rich builds a record with
 * most sections set, so a later fill with less data shows whatever was not cleared. The last two
 * tests go through ArenaModel, which holds one loadout per id in separate lists and puts names
 * from ranking or history entries on them.
 */
#include <gtest/gtest.h>

#include <memory>
#include <span>
#include <vector>

#include "App/Runtime/Arena/ArenaPlayerBattleData.h"
#include "App/Runtime/BattleModes/IBattleGrowth.h"
#include "App/Runtime/Common/Queries/LoadoutQueries.h"
#include "App/Runtime/Common/Queries/WingQueries.h"
#include "App/Runtime/Common/ReplyLists.h"
#include "tests/Runtime/Arena/ArenaFixture.h"

namespace App::Runtime::Arena::Test {
namespace {

using A = cfg::Role::AttrType;
using Attrs = ArenaPlayerBattleData::AttrMap;

// Both bases go into the FFVertical row in SetUp and are expected in the totals of a player's and
// the own loadout; a robot's fill leaves them out.
constexpr std::int32_t kHealBase = 10000;
constexpr std::int32_t kCritHurtBase = 15000;

// One fake behind every growth interface the player's own loadout reads.
class FakeGrowth final : public BattleModes::DefaultBattleGrowth,
                         public Common::IEquipLoadoutQueries,
                         public Common::IPetLoadoutQueries,
                         public Common::IHeroLoadoutQueries {
public:
    std::vector<Common::LoadoutEquipItem> SelectSuitItems() const override { return suit; }
    std::vector<Common::LoadoutPart> EquipParts() const override { return parts; }
    // Ignores the kinds asked for and returns the whole list, so an entry such as Attack reaches
    // the caller whether it was requested or not.
    AttrMap<std::int64_t> GetEquipSuitAttr(std::span<const A>) const override { return suitAttr; }
    // Attack and HP as finished totals. The own-loadout test expects exactly these two, with no
    // suit or hero Attack added on top.
    std::pair<std::int64_t, std::int64_t> GetFinalAttrValue() const override { return {1000, 20000}; }
    std::vector<Common::LoadoutPet> AllPets() const override { return pets; }
    AttrMap<float> GetAllPetFinalAttr() const override { return petAttr; }
    // No artifact bonus, so artifacts add nothing to the expected sums.
    AttrMap<std::int64_t> GetAllArtifactAttrTotalValue() const override { return {}; }
    std::vector<::App::HeroInfoData> UnlockedHeroes() const override { return heroes; }
    // Linear search where the first match wins; a kind the test did not list reads as 0, the same
    // as no bonus.
    float GetBattleHeroFinalAttrByAttType(A kind) const override {
        for (const auto& [k, v] : heroAttr)
            if (k == kind) return v;
        return 0.0f;
    }
    AttrMap<double> GetAllVeinAttrValue() const override { return veinAttr; }

    std::vector<Common::LoadoutEquipItem> suit;
    std::vector<Common::LoadoutPart> parts;
    std::vector<std::pair<A, std::int64_t>> suitAttr;
    std::vector<Common::LoadoutPet> pets;
    std::vector<std::pair<A, float>> petAttr;
    std::vector<::App::HeroInfoData> heroes;
    std::vector<std::pair<A, float>> heroAttr;
    std::vector<std::pair<A, double>> veinAttr;
};

// A worn wing the table has no row for.
class RowlessWornWing final : public Common::IWornWingQueries {
public:
    // The id and the row are answered separately, so the loadout can be expected to keep id 55
    // while its config pointer stays null.
    const cfg::WingCfg* GetWearWingCfg() const override { return nullptr; }
    std::int32_t WornWingCid() const override { return 55; }
};

::App::HeroInfoData Hero(std::int32_t id, bool fights) {
    ::App::HeroInfoData h;
    h.set_heroid(id);
    h.set_isgointobattle(fights);
    return h;
}

// Attributes Attack, HP, CritRate, CritHurtP, HealRate, Dodge, AttackP (a
// percentage) in battle and GJSY out of it; wings 1 and 2; vein 7; artifact 1.
class ArenaLoadoutTest : public ArenaTest {
protected:
    void SetUp() override {
        // The base SetUp installs its own tables, so it has to run first; called later, it would
        // put them in place of the ones built here. The set built here has no gold, ticket or
        // chapter rows.
        ArenaTest::SetUp();
        struct Kind {
            A key;
            std::int32_t percentage;
            std::int32_t inBattle;
        };
        // GJSY is the one kind marked as not in battle: the own-loadout test gives it 50 and
        // expects it to be absent. AttackP is the one percentage, which turns a suit bonus of 5
        // into 500.
        const Kind kinds[] = {{A::Attack, 0, 1},    {A::HP, 0, 1},       {A::CritRate, 0, 1},
                              {A::CritHurtP, 0, 1}, {A::HealRate, 0, 1}, {A::Dodge, 0, 1},
                              {A::AttackP, 1, 1},   {A::GJSY, 0, 0}};
        std::vector<cfg::Role::AttrCfg> attrs;
        for (const Kind& k : kinds) {
            auto& row = attrs.emplace_back();
            // The size is read after the row was appended, so ids run from 1 to 8 in the order of
            // kinds.
            row.ID = static_cast<std::int32_t>(attrs.size());
            row.Key = k.key;
            row.IsPercentage = k.percentage;
            row.IsInBattle = k.inBattle;
        }
        std::vector<cfg::WingCfg> wings(2);
        wings[0].Id = 1;
        wings[1].Id = 2;
        std::vector<cfg::VeinCfg> veins(1);
        veins[0].Id = 7;
        std::vector<cfg::Items::ItemCfg> items(1);
        items[0].ID = 300001;
        std::vector<cfg::ArtifactCfg> artifacts(1);
        artifacts[0].Id = 1;
        // Must match the ID of the item row above, which ties the artifact to its item.
        artifacts[0].ItemId = 300001;
        std::vector<cfg::Combat::FFVerticalDefine> vertical(1);
        vertical[0].InitHealRate = kHealBase;
        vertical[0].InitCritHurtP = kCritHurtBase;
        std::map<std::string, cfg::Bytes> blocks = {
            {cfg::Role::Attr::kBlockName, cfg::WriteTable(attrs)},
            {cfg::Wing::kBlockName, cfg::WriteTable(wings)},
            {cfg::Vein::kBlockName, cfg::WriteTable(veins)},
            {cfg::Items::Item::kBlockName, cfg::WriteTable(items)},
            {cfg::Artifact::kBlockName, cfg::WriteTable(artifacts)},
            {cfg::Combat::FFVertical::kBlockName, cfg::WriteTable(vertical)}};
        auto tables = std::make_shared<cfg::Tables>();
        tables->Load(ConfigTest::LoaderOf(std::move(blocks)));
        Oru::App::Config::ConfigManager::SetTables(tables);
    }

    // A player with everything: pet 5 in battle, wing 2, artifact 1 worn, vein 7.
    static ::App::ArenaPlayerBattleInfoData Rich() {
        ::App::ArenaPlayerBattleInfoData r;
        // Id 11 is also the id of the ranking and history entries in the model test, which is how
        // this loadout gets its display name there.
        r.set_id(11);
        r.set_name("甲");
        r.set_headportrait(3);
        r.set_nickname(4);
        r.set_power(777);
        r.set_userid(99);
        r.set_equipresonancelevel(2);
        r.set_finalattack(500);
        r.set_finalhp(9000);
        auto* pet = r.add_petdatas();
        pet->set_cid(5);
        pet->set_count(1);
        pet->set_isbattle(true);
        // The worn and the highest unlocked wing are both 2, an id with a table row, so a player's
        // fill gets a config pointer for each.
        r.set_wearwingid(2);
        r.set_unlockhighwingid(2);
        // Names the artifact entry with id 1 added below, so that WearArtifactInfo is filled.
        r.set_wearartifact(1);
        auto* art = r.add_artifactdatas();
        art->set_id(1);
        art->set_star(2);
        auto* vein = r.add_veindatas();
        vein->set_id(7);
        vein->add_mainattr()->set_value(3);
        r.add_cheatdatas()->set_id(8);
        r.add_preparecheats(8);
        r.add_prepareskill(9);
        r.add_tanlentskillid(10);
        *r.add_herodatas() = Hero(1, true);
        // An attribute besides Attack and HP: after a refill from a poorer record, CritRate must
        // be gone from BattleAttr.
        auto* crit = r.add_heroattrdata();
        crit->set_attrtype(static_cast<std::int32_t>(A::CritRate));
        crit->set_value(50);
        r.add_equipdatas()->set_cid(20);
        return r;
    }
};

// A robot's record may carry everything a player's does, yet name, power, user id, pets and parts
// are expected to stay empty. The CritRate of 50 from Rich is dropped too, and no base rates are
// added.
TEST_F(ArenaLoadoutTest, RobotFillHoldsHeroesWingsAttackAndHpOnly) {
    ::App::ArenaPlayerBattleInfoData r = Rich();
    r.set_isrobot(true);
    *r.add_herodatas() = Hero(2, false);
    *r.add_herodatas() = Hero(3, true);
    ArenaPlayerBattleData l;
    l.SetBattleData(r);
    EXPECT_TRUE(l.IsRobot);
    EXPECT_EQ(l.Arenaid, 11);
    // Compares the whole map, so an extra kind fails the test just as a wrong value does.
    EXPECT_EQ(l.BattleAttr, (Attrs{{A::Attack, 500}, {A::HP, 9000}}));
    ASSERT_EQ(l.HeroDatas.size(), 3u);  // hero 1 of the record, then 2 and 3
    ASSERT_TRUE(l.BattleHero);
    EXPECT_EQ(l.BattleHero->heroid(), 3);  // the last flagged hero fights
    ASSERT_NE(l.WearWingCfg, nullptr);
    EXPECT_EQ(l.WearWingCfg->Id, 2);
    EXPECT_EQ(l.Name, "");
    EXPECT_EQ(l.Power, 0);
    EXPECT_EQ(l.Userid, 0);
    EXPECT_TRUE(l.PetDatas.empty());
    EXPECT_FALSE(l.BattlePet);
    EXPECT_TRUE(l.EquipPartDatas.empty());
    // A robot has no card to show: the view data comes back empty, so callers have to test it
    // before use.
    EXPECT_FALSE(l.GetIndividuationViewData());
}

// Sent parts come first in the order received, then each missing type from 0 to 5 is appended with
// strength 0. Here 3, 0, 0, 9 and -1 arrive and 1, 2, 4 and 5 are added, which makes nine parts.
TEST_F(ArenaLoadoutTest, PlayerFillKeepsPartsAsSentPadsTheMissingAndAttachesJewelsByPart) {
    ::App::ArenaPlayerBattleInfoData r;
    r.set_id(1);
    const auto part = [&](std::int32_t type, std::int32_t strength) {
        auto* p = r.add_equippartdatas();
        p->set_parttype(type);
        p->set_strengthlevel(strength);
        p->set_awakelevel(1);
        // Sent as 40 on each part but expected as 0 below: the fill does not take this ratio over.
        p->set_levelstarenhanceratio(40);
    };
    part(3, 5);   // PartFour
    part(0, 2);   // PartOne
    part(0, 9);   // a repeat, kept
    part(9, 1);   // no such part, kept
    part(-1, 1);  // likewise
    const auto jewel = [&](std::int32_t cid, std::int32_t type) {
        auto* j = r.add_equipjeweldatas();
        j->set_cid(cid);
        j->set_index(cid % 10);
        j->set_parttype(type);
    };
    jewel(31, 0);
    jewel(32, 3);
    jewel(33, 2);  // PartThree is not listed: its padded part takes no jewels
    jewel(34, 0);
    ArenaPlayerBattleData l;
    l.SetBattleData(r);
    std::vector<std::int32_t> order, strength, ratio;
    std::vector<std::vector<std::int32_t>> jewels;
    // Flattens the parts into parallel lists, so that a single comparison covers order, count and
    // values together.
    for (const auto& p : l.EquipPartDatas) {
        order.push_back(p.PartType);
        strength.push_back(p.StrengthLevel);
        ratio.push_back(p.LevelStarEnhanceRatio);
        auto& js = jewels.emplace_back();
        for (const auto& j : p.EquipJewelDatas) js.push_back(j.Cid);
    }
    EXPECT_EQ(order, (std::vector<std::int32_t>{3, 0, 0, 9, -1, 1, 2, 4, 5}));
    EXPECT_EQ(strength, (std::vector<std::int32_t>{5, 2, 9, 1, 1, 0, 0, 0, 0}));
    // The parentheses matter: they make nine zeros, whereas braces would make a list of the two
    // numbers 9 and 0.
    EXPECT_EQ(ratio, (std::vector<std::int32_t>(9, 0)));
    // A jewel goes to each sent part of its type, so both parts of type 0 get 31 and 34. Jewel 33
    // for type 2 appears nowhere, because that part exists only as padding.
    EXPECT_EQ(jewels,
              (std::vector<std::vector<std::int32_t>>{{32}, {31, 34}, {31, 34}, {}, {}, {}, {}, {}, {}}));
    // Without hero attributes the two base rates still stand.
    EXPECT_EQ(l.BattleAttr,
              (Attrs{{A::Attack, 0}, {A::HP, 0}, {A::CritHurtP, kCritHurtBase}, {A::HealRate, kHealBase}}));
}

// Attack and HP come from their own fields, so the listed Attack of 1 is ignored. For the other
// kinds the first entry counts and repeats are skipped. CritHurtP ends at 200 + 15000 = 15200, and
// HealRate, which is not sent at all, at its base of 10000.
TEST_F(ArenaLoadoutTest, PlayerAttributesTakeTheRecordsValuesOnceAndAddTheBaseRates) {
    ::App::ArenaPlayerBattleInfoData r;
    r.set_finalattack(500);
    r.set_finalhp(-4);  // below 0, and kept
    const auto attr = [&](std::int32_t type, std::int64_t value) {
        auto* a = r.add_heroattrdata();
        a->set_attrtype(type);
        a->set_value(value);
    };
    attr(static_cast<std::int32_t>(A::CritHurtP), 200);
    attr(static_cast<std::int32_t>(A::CritRate), 30);
    attr(static_cast<std::int32_t>(A::CritRate), 60);  // a repeat: the first stands
    attr(static_cast<std::int32_t>(A::Attack), 1);     // attack comes whole in its own field
    attr(99, 5);                                       // no such kind, kept
    attr(static_cast<std::int32_t>(A::Dodge), -7);     // below 0, and kept
    ArenaPlayerBattleData l;
    l.SetBattleData(r);
    // HP of -4 and Dodge of -7 pass through as sent. The own loadout differs here: it leaves out a
    // Dodge of -3.
    EXPECT_EQ(l.BattleAttr, (Attrs{{A::Attack, 500},
                                   {A::HP, -4},
                                   {A::CritRate, 30},
                                   {A::CritHurtP, 200 + kCritHurtBase},
                                   {A::Dodge, -7},
                                   {A::HealRate, kHealBase},
                                   {static_cast<A>(99), 5}}));
}

// SetBattleData can be called again on a loadout already in use, so it has to reset each field
// that the new record does not supply. Otherwise one player's pet or wing would show up on the
// next.
TEST_F(ArenaLoadoutTest, RefillKeepsNothingOfARicherRecord) {
    ::App::ArenaPlayerBattleInfoData robot;
    robot.set_id(11);
    robot.set_isrobot(true);
    ::App::ArenaPlayerBattleInfoData bare;
    bare.set_id(11);
    // Robots and players are filled by different rules, so each gets a pass of its own, starting
    // from a loadout freshly filled with Rich.
    for (const auto* next : {&robot, &bare}) {
        ArenaPlayerBattleData l;
        l.SetBattleData(Rich());
        // These checks prove that the rich fill did set something; without them the emptiness
        // checks after the refill could pass without testing anything.
        ASSERT_TRUE(l.BattlePet);
        ASSERT_TRUE(l.WearArtifactInfo);
        ASSERT_NE(l.HighWingCfg, nullptr);
        ASSERT_EQ(l.VeinDatas.size(), 1u);
        l.SetBattleData(*next);
        // Both passes run the same checks, so the trace tells which record a failure belongs to.
        SCOPED_TRACE(next->isrobot() ? "robot" : "bare player");
        EXPECT_EQ(l.Name, "");
        EXPECT_EQ(l.Head, 0);
        EXPECT_EQ(l.NickName, 0);
        EXPECT_EQ(l.Power, 0);
        EXPECT_EQ(l.Userid, 0);
        EXPECT_EQ(l.EquipResonanceLevel, 0);
        EXPECT_FALSE(l.BattlePet);
        EXPECT_FALSE(l.BattleHero);
        EXPECT_FALSE(l.WearArtifactInfo);
        EXPECT_EQ(l.WearArtifact, 0);
        EXPECT_EQ(l.WearWingID, 0);
        EXPECT_EQ(l.WearWingCfg, nullptr);
        EXPECT_EQ(l.HighWingCfg, nullptr);
        EXPECT_TRUE(l.PetDatas.empty());
        EXPECT_TRUE(l.HeroDatas.empty());
        EXPECT_TRUE(l.CheatsInfoDatas.empty());
        EXPECT_TRUE(l.VeinDatas.empty());
        EXPECT_TRUE(l.ArtifactInfoS.empty());
        EXPECT_TRUE(l.EquipItemDatas.empty());
        EXPECT_TRUE(l.TanlentSkillid.empty());
        EXPECT_TRUE(l.PrepareCheats.empty());
        EXPECT_TRUE(l.PrepareSKill.empty());
        // The map itself is not empty at this point: Attack and HP stay in both cases, and a
        // player also has the two base rates. So the check is for the one kind that only Rich
        // supplied.
        EXPECT_EQ(l.BattleAttr.count(A::CritRate), 0u);
    }
}

// An id without a table row does not drop its entry. The entry stays with a null Cfg, so code that
// reads Cfg has to test it first. A negative pet level or count is kept unchanged as well.
TEST_F(ArenaLoadoutTest, ARecordOfUnknownRowsIsKeptAsSentAndHugeListsAreBounded) {
    ::App::ArenaPlayerBattleInfoData r;
    r.set_wearwingid(55);  // no wing row
    r.set_wearartifact(4);
    r.add_artifactdatas()->set_id(4);  // no artifact row
    r.add_veindatas()->set_id(8);      // no vein row
    auto* pet = r.add_petdatas();
    pet->set_level(-3);
    pet->set_count(-1);
    // An overlong list is cut at kReplyListLimit; the rest of the record is still taken.
    for (int i = 0; i < 100'000; ++i) r.add_tanlentskillid(i);
    ArenaPlayerBattleData l;
    l.SetBattleData(r);
    EXPECT_EQ(l.WearWingID, 55);
    EXPECT_EQ(l.WearWingCfg, nullptr);
    // Entries without a row are kept, their rows none.
    ASSERT_EQ(l.ArtifactInfoS.size(), 1u);
    EXPECT_EQ(l.ArtifactInfoS[0].Cfg, nullptr);
    ASSERT_TRUE(l.WearArtifactInfo);
    EXPECT_EQ(l.WearArtifactInfo->Id, 4);
    ASSERT_EQ(l.VeinDatas.size(), 1u);
    EXPECT_EQ(l.VeinDatas[0].Cfg, nullptr);
    ASSERT_EQ(l.PetDatas.size(), 1u);
    EXPECT_EQ(l.PetDatas[0].Level, -3);
    EXPECT_EQ(l.PetDatas[0].Count, -1);
    EXPECT_EQ(l.TanlentSkillid.size(), static_cast<std::size_t>(Common::kReplyListLimit));
    // The card of a player without a worn wing shows the first wing row.
    const auto card = l.GetIndividuationViewData();
    // The worn id 55 has no row, so the card falls back to wing 1 while the loadout's own
    // WearWingCfg stays null.
    ASSERT_TRUE(card);
    ASSERT_NE(card->WearWingCfg, nullptr);
    EXPECT_EQ(card->WearWingCfg->Id, 1);
}

// Bonuses are summed per kind over suit, heroes, pets and veins, and the base rates are added.
// Kinds not in battle, here GJSY, and a negative total, here Dodge at -3, are left out. Attack and
// HP come from GetFinalAttrValue, so the 900 and 400 listed for Attack have no effect.
TEST_F(ArenaLoadoutTest, OwnLoadoutSumsTheGrowthFeaturesAttributes) {
    auto growth = std::make_shared<FakeGrowth>();
    // AttackP is a percentage: a suit bonus of 5 counts 500; CritRate is plain: 5 counts 5.
    growth->suitAttr = {{A::AttackP, 5}, {A::CritRate, 5}, {A::Attack, 900}};
    // 20.99 + 5 + 12 (the vein's 12.9 in whole points) = 37.99, kept as 37.
    growth->heroAttr = {{A::CritRate, 20.99f}, {A::Dodge, -3.0f}, {A::GJSY, 50.0f}, {A::Attack, 400.0f}};
    growth->veinAttr = {{A::CritRate, 12.9}};
    growth->petAttr = {{A::CritHurtP, 100.0f}};
    // Pet 1, with zeros and no battle flag, is left out of PetDatas; pet 2 stays and becomes
    // BattlePet.
    growth->pets = {{1, 0, 0, false}, {2, 3, 1, true}};
    growth->heroes = {Hero(1, false), Hero(2, true)};
    // This single part of type 2 is padded to six parts. Of its two jewels only the first has 2 as
    // its last value, matching the part, so only that one is kept. The ratio of 9 is expected as
    // 0, as in a player's fill.
    growth->parts.resize(1);
    growth->parts[0].PartType = 2;
    growth->parts[0].StrengthLevel = 4;
    growth->parts[0].LevelStarEnhanceRatio = 9;
    growth->parts[0].EquipJewelDatas = {{1, 0, 2}, {2, 0, 1}};
    auto& arch = ArenaArchitecture::Interface();
    // One fake answers for four interfaces. They have to be registered before
    // UpdateSelfBattleData, which gathers the loadout from them.
    arch.RegisterUtility<BattleModes::IBattleGrowth>(growth);
    arch.RegisterUtility<Common::IEquipLoadoutQueries>(growth);
    arch.RegisterUtility<Common::IPetLoadoutQueries>(growth);
    arch.RegisterUtility<Common::IHeroLoadoutQueries>(growth);
    arch.RegisterUtility<Common::IWornWingQueries>(std::make_shared<RowlessWornWing>());
    // The arena id, name, title and prepared cheats come from the model's state, not from the
    // growth interfaces, so they are set before the update.
    model->ArenaID = 5;
    ::App::LeaderboardRankItem self;
    self.set_name("我");
    self.set_nickname(6);
    model->SetSelfRankItem(self);
    model->SetCheatsPrepare(std::vector<std::int32_t>{8});

    // A stale own loadout of a richer fill keeps nothing.
    model->SelfBattleData.SetBattleData(Rich());
    // The arguments come back as the user id, 42, and the power, 1234.
    const ArenaPlayerBattleData& l = model->UpdateSelfBattleData(42, 1234);
    // CritHurtP is the pets' 100 plus the base, 15100. AttackP has the suit as its only source, so
    // its 500 shows the percentage scaling alone.
    EXPECT_EQ(l.BattleAttr, (Attrs{{A::Attack, 1000},
                                   {A::HP, 20000},
                                   {A::AttackP, 500},
                                   {A::CritRate, 37},
                                   {A::CritHurtP, 100 + kCritHurtBase},
                                   {A::HealRate, kHealBase}}));
    EXPECT_EQ(l.Arenaid, 5);
    EXPECT_EQ(l.Name, "我");
    EXPECT_EQ(l.NickName, 6);
    EXPECT_EQ(l.Userid, 42);
    EXPECT_EQ(l.Power, 1234);
    EXPECT_EQ(l.PrepareCheats, (std::vector<std::int32_t>{8}));
    ASSERT_EQ(l.PetDatas.size(), 1u);
    ASSERT_TRUE(l.BattlePet);
    EXPECT_EQ(l.BattlePet->Cid, 2);
    ASSERT_TRUE(l.BattleHero);
    EXPECT_EQ(l.BattleHero->heroid(), 2);
    ASSERT_EQ(l.EquipPartDatas.size(), 6u);
    EXPECT_EQ(l.EquipPartDatas[0].PartType, 2);
    EXPECT_EQ(l.EquipPartDatas[0].LevelStarEnhanceRatio, 0);
    ASSERT_EQ(l.EquipPartDatas[0].EquipJewelDatas.size(), 1u);
    EXPECT_EQ(l.EquipPartDatas[0].EquipJewelDatas[0].Cid, 1);
    // Rich had artifact 1 worn and cheat 8 listed; neither may be left over from that earlier
    // fill.
    EXPECT_FALSE(l.WearArtifactInfo);
    EXPECT_EQ(l.WearWingID, 55) << "the wing model's id, row or not";
    EXPECT_EQ(l.WearWingCfg, nullptr);
    EXPECT_TRUE(l.CheatsInfoDatas.empty());
}

// The challenge, revenge and top-player lists are separate, so id 11 can sit in each with a
// loadout of its own. A second update for a held id refills the same object: the earlier pointer
// is still the right one but now shows the new contents.
TEST_F(ArenaLoadoutTest, ModelKeepsOneLoadoutPerIdWithItsListsDisplayRecord) {
    ::App::LeaderboardRankItem entry = Entry(11, 4);
    entry.set_name("榜");
    // Stored before the update, which takes the display name from this entry in place of the
    // record's own.
    model->SetChallengePlayerRankItems(std::vector{entry});
    ::App::ArenaBattleHistoryPlayerInfoData h;
    h.set_challengeid(11);
    h.set_challengename("仇");
    model->SetBattleHistory(std::vector{h});

    ArenaPlayerBattleData* first = model->UpdateChallengePlayerBattleData(Rich());
    ::App::ArenaPlayerBattleInfoData robot;
    robot.set_id(11);
    robot.set_isrobot(true);
    ArenaPlayerBattleData* again = model->UpdateChallengePlayerBattleData(robot);
    EXPECT_EQ(first, again);
    ASSERT_EQ(model->ChallengePlayerBattleDatas.size(), 1u);
    EXPECT_TRUE(again->IsRobot);
    EXPECT_EQ(again->Name, "榜");
    // Rich's 777 is gone, since the robot's refill resets the power.
    EXPECT_EQ(again->Power, 0);
    // The flag picks the list: false for challenge, true for revenge. Id 11 is so far only in the
    // first.
    EXPECT_TRUE(model->IsContentBattleData(11, false));
    EXPECT_FALSE(model->IsContentBattleData(11, true));

    ArenaPlayerBattleData* revenge = model->UpdateNotifacationBattlePlayerData(Rich());
    ASSERT_NE(revenge, nullptr);
    EXPECT_EQ(revenge->Name, "仇");
    EXPECT_EQ(revenge->NickName, 4);  // the history entry carries no title
    EXPECT_TRUE(model->IsContentBattleData(11, true));
    EXPECT_EQ(model->GetNotifacationArenaPlayerBattleData(11), revenge);
    // An id that is not held gives null and creates no entry, so callers have to check the result.
    EXPECT_EQ(model->GetChallengeArenaPlayerBattleData(12), nullptr);

    // A top player without a ranking entry keeps the record's own name.
    ArenaPlayerBattleData* top = model->UpdateExcellentPlayerBattleData(Rich());
    ASSERT_NE(top, nullptr);
    EXPECT_EQ(top->Name, "甲");
}

TEST_F(ArenaLoadoutTest, ALoadoutListStopsGrowingAtTheReplyBound) {
    ::App::ArenaPlayerBattleInfoData r;
    r.set_isrobot(true);
    // The loop includes the limit itself, which makes one id more than fits. Ids 0 to limit - 1
    // are stored; the last finds the list full and gets null.
    for (std::int64_t id = 0; id <= Common::kReplyListLimit; ++id) {
        r.set_id(id);
        const bool kept = model->UpdateExcellentPlayerBattleData(r) != nullptr;
        // An early refusal ends the test at once, because the size check below would mean nothing
        // after it.
        if (id < Common::kReplyListLimit)
            ASSERT_TRUE(kept);
        else
            EXPECT_FALSE(kept);
    }
    EXPECT_EQ(model->ExcellentPlayerBattleDatas.size(), static_cast<std::size_t>(Common::kReplyListLimit));
    // A held id still refills.
    r.set_id(3);
    // A full list refuses new ids only; id 3 already has its place and needs no further one.
    EXPECT_NE(model->UpdateExcellentPlayerBattleData(r), nullptr);
}

}  // namespace
}  // namespace App::Runtime::Arena::Test
