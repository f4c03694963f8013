/*
 * Checks the hero rules: attribute totals, level and star steps, talent bonuses, and the skins and
 * weapons a hero wears. Small tables built with TableOf stand beside hand-made rows, and many
 * cases use the edges: a missing row, a null table, a locked hero or a value at the 32-bit bounds.
 * The later tests build on the earlier ones: the affordability checks for levels and stars depend
 * on the same next-step choice that the ladder test pins first. What a player holds comes in
 * through a callback.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <memory>
#include <vector>

#include "App/Config/Rules/HeroRules.h"
#include "tests/Config/Rules/RulesFixture.h"

namespace {

using cfg::Role::AttrType;
using RulesTest::TableOf;

// The Key is Attack in every row made here; the tests vary only the cap, the linked attribute and
// the percent flag.
cfg::Role::AttrCfg Attr(std::int32_t maxValue, AttrType bitKey, std::int32_t percent = 0) {
    cfg::Role::AttrCfg a;
    a.Key = AttrType::Attack;
    a.MaxValue = maxValue;
    a.BitKey = bitKey;
    a.IsPercentage = percent;
    return a;
}

TEST(AttrLedger, CapBitKeyScalingAndDisplay) {
    const auto unbounded = Attr(0, AttrType::NU);
    const auto bounded = Attr(500, AttrType::HP);
    // A MaxValue of 0 means no cap, not a cap of 0, so 800 passes unchanged.
    EXPECT_EQ(cfg::Rules::LedgerCap(&unbounded, 800), 800);
    EXPECT_EQ(cfg::Rules::LedgerCap(&bounded, 800), 500);
    EXPECT_EQ(cfg::Rules::LedgerCap(&bounded, 400), 400);
    // Without a linked attribute (NU) the second number has no effect.
    EXPECT_EQ(cfg::Rules::LedgerFinal(&unbounded, 1000, 2550), 1000);
    // The cap of 500 is not applied in this step: 26500 goes through, so capping has to be done by
    // LedgerCap.
    EXPECT_EQ(cfg::Rules::LedgerFinal(&bounded, 1000, 2550), 26500);  // x (1 + 25.5)
    EXPECT_EQ(cfg::Rules::LedgerFinal(&bounded, 3, 50), 4);           // 4.5 truncated
    // The battle rule reads the same 2550 on a scale of 10000: 1000 x (1 + 0.255) = 1255. Swapping
    // the two divisors would change the raise a hundredfold.
    EXPECT_EQ(cfg::Rules::BattleBitKeyRaise(1000, 2550), 1255);
    const auto percent = Attr(0, AttrType::NU, 1);
    EXPECT_TRUE(cfg::Rules::IsPercentAttr(&percent));
    EXPECT_FALSE(cfg::Rules::IsPercentAttr(nullptr));
    // 1234 / 100 is 12.34, and the text drops the fraction.
    EXPECT_EQ(cfg::Rules::PercentAttrText(1234), "12%");
}

TEST(HeroLadders, NextLevelAndStarSteps) {
    std::vector<cfg::Hero::HeroUpLevelCfg> levels(20);
    for (int i = 0; i < 20; ++i) levels[static_cast<std::size_t>(i)].Level = i + 1;
    const auto levelTable = TableOf<cfg::Hero::HeroUpLevel>(levels);
    // The last argument is the highest level allowed. At 20 of 20 there is no next level, even
    // before the table is asked.
    EXPECT_EQ(cfg::Rules::NextHeroLevel(*levelTable, 20, 20), nullptr);
    ASSERT_NE(cfg::Rules::NextHeroLevel(*levelTable, 19, 20), nullptr);
    EXPECT_EQ(cfg::Rules::NextHeroLevel(*levelTable, 19, 20)->Level, 20);
    EXPECT_EQ(cfg::Rules::NextHeroLevel(*levelTable, 20, 25), nullptr);  // no row 21

    std::vector<cfg::Hero::HeroUpStarCfg> stars(1);
    stars[0].ID = 7;
    stars[0].UpStarData.resize(4);
    // StarLevel starts at 0, so in this data the star equals the index in UpStarData.
    for (int s = 0; s < 4; ++s) stars[0].UpStarData[static_cast<std::size_t>(s)].StarLevel = s;  // 0..3
    const auto starTable = TableOf<cfg::Hero::HeroUpStar>(stars);
    const struct {
        std::int32_t star;
        bool unlocked;
        std::int32_t priced;  // -1: no step
    } cases[] = {{0, false, 0}, {2, true, 3}, {3, true, -1}, {3, false, 3}};
    for (const auto& c : cases) {
        const auto* step = cfg::Rules::HeroStarStep(*starTable, 7, c.star, c.unlocked);
        EXPECT_EQ(step ? step->StarLevel : -1, c.priced) << c.star;
    }
    EXPECT_TRUE(cfg::Rules::HeroAtHighestStar(*starTable, 7, 3));
    EXPECT_FALSE(cfg::Rules::HeroAtHighestStar(*starTable, 7, 2));
    // A hero without a row counts as being at its highest star, and HeroStarStep gives null for
    // it, so no upgrade is offered.
    EXPECT_TRUE(cfg::Rules::HeroAtHighestStar(*starTable, 8, 0));  // no row for the hero
    EXPECT_EQ(cfg::Rules::HeroStarStep(*starTable, 8, 0, false), nullptr);
    // The star past the 32-bit end is no step, and looking for it does not overflow.
    constexpr std::int32_t kTop = std::numeric_limits<std::int32_t>::max();
    EXPECT_TRUE(cfg::Rules::HeroAtHighestStar(*starTable, 7, kTop));
    EXPECT_EQ(cfg::Rules::HeroStarStep(*starTable, 7, kTop, true), nullptr);
}

TEST(TalentRules, LevelStepsCountingAndFirstAttr) {
    constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
    constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();
    const struct {
        std::int32_t step, value, level;
        std::int64_t bonus;
    } cases[] = {
        {10, 150, 25, 300},   {10, 150, 9, 0},
        {0, 150, 25, 0},                            // a divisor of 0 in the data gives no bonus
        {-10, 150, 25, -300},                       // a negative step divides like any other, toward zero
        {1, 3, kMax, kMax},                         // a product past 32 bits stays at the bound, never wraps
        {1, 3, kMin, kMin},   {-1, 1, kMin, kMax},  // the one 32-bit quotient that overflows
    };
    for (const auto& c : cases) {
        // Adds the row's numbers to a failure message, as the expectations below do not name the
        // case themselves.
        SCOPED_TRACE(::testing::Message() << c.step << " " << c.value << " " << c.level);
        cfg::Talent::UpLevelAddAttr up;
        up.Level = c.step;
        up.Value = c.value;
        EXPECT_EQ(cfg::Rules::UpLevelAttrBonus(up, c.level), c.bonus);
        // The pet's crit bonus keeps its step in LevelStep instead of Level but must give the same
        // result in every case, bounds included.
        cfg::Talent::PetUpLevelAddHeroCritAttr crit;
        crit.LevelStep = c.step;
        crit.Value = c.value;
        EXPECT_EQ(cfg::Rules::PetCritBonus(crit, c.level), c.bonus);
    }

    cfg::Talent::TalentSkillCfg t;
    t.ID = 4;
    // A talent with IsBattleEffect 1 counts only while its ID is in the battle list; with 0 it
    // counts regardless of the list.
    t.IsBattleEffect = 1;
    t.AddAttrs.emplace_back(AttrType::Attack, 30);
    t.AddAttrs.emplace_back(AttrType::Attack, 70);
    const std::vector<std::int32_t> inBattle{4};
    EXPECT_TRUE(cfg::Rules::TalentCounts(t, inBattle));
    EXPECT_FALSE(cfg::Rules::TalentCounts(t, {}));
    t.IsBattleEffect = 0;
    EXPECT_TRUE(cfg::Rules::TalentCounts(t, {}));
    // The two Attack entries are not summed: the first, 30, is the answer. An attribute that is
    // not listed gives 0.
    EXPECT_EQ(cfg::Rules::TalentFlatAttr(t, AttrType::Attack), 30);
    EXPECT_EQ(cfg::Rules::TalentFlatAttr(t, AttrType::HP), 0);
    // The rate is in ten-thousandths: 1000 x 1500 / 10000 = 150.
    EXPECT_EQ(cfg::Rules::TalentScaled(1000, 1500), 150);
}

TEST(Decorations, TopStarNextCostAndProfileOrder) {
    std::vector<cfg::SkinUpStarCfg> rows(1);
    rows[0].Id = 3;
    rows[0].StarData.resize(6);
    for (int s = 0; s < 6; ++s) rows[0].StarData[static_cast<std::size_t>(s)].Star = s;  // 0..5
    rows[0].StarData[0].Consumables.push_back(RulesTest::Cost(901, 10));
    const auto table = TableOf<cfg::SkinUpStar>(rows);
    const cfg::SkinUpStarCfg* skin = table->GetOrDefault(3);
    // Six star records give a top of 6 although the highest Star is 5. Without a row the top falls
    // back to 5.
    EXPECT_EQ(cfg::Rules::DecorationTopStar(skin), 6);
    // The type is spelled out because a bare nullptr gives the template nothing to deduce it from.
    EXPECT_EQ(cfg::Rules::DecorationTopStar<cfg::SkinUpStarCfg>(nullptr), 5);
    // A decoration that is not owned shows star 1, whatever star is passed in.
    EXPECT_EQ(cfg::Rules::DecorationStar(false, 4), 1);
    // Not owned means the price of star 0 is due, so the star passed in, 1, is ignored and the 10
    // of the first record comes back.
    const auto notOwned = cfg::Rules::DecorationNextCost(skin, false, 1);
    ASSERT_EQ(notOwned.size(), 1u);
    EXPECT_EQ(notOwned[0].Num, 10);
    EXPECT_TRUE(cfg::Rules::DecorationNextCost(skin, true, 5).empty());  // no star 6
    // Adding one to the largest star would overflow; the result has to be an empty cost instead.
    EXPECT_TRUE(cfg::Rules::DecorationNextCost(skin, true, std::numeric_limits<std::int32_t>::max()).empty());

    const std::vector<std::int32_t> owned{9};
    // Owned entries come first, then the rest by rising id, so 9 moves ahead of 2 and 5.
    EXPECT_EQ(cfg::Rules::ProfileListOrder({5, 2, 9}, owned), (std::vector<std::int32_t>{9, 2, 5}));
}

}  // namespace

namespace {

TEST(Decorations, ItemTipFindsSkinsThenWeapons) {
    std::vector<cfg::SkinBaseCfg> skins(1);
    skins[0].Id = 30, skins[0].HeroId = 2;
    std::vector<cfg::WeaponBaseCfg> weapons(2);
    // Id 30 exists in both tables with different heroes, so the HeroId shows which table answered.
    // The skin comes first.
    weapons[0].Id = 30, weapons[0].HeroId = 5;
    weapons[1].Id = 31, weapons[1].HeroId = 6;
    const auto skinTable = RulesTest::TableOf<cfg::SkinBase>(skins);
    const auto weaponTable = RulesTest::TableOf<cfg::WeaponBase>(weapons);
    const struct {
        const cfg::SkinBase* skins;
        // Kind is 1 for a skin, 2 for a weapon and 0 when neither table has the item.
        std::int32_t item, kind, hero;
    } cases[] = {
        {skinTable.get(), 30, 1, 2},
        {skinTable.get(), 31, 2, 6},
        {skinTable.get(), 32, 0, 0},
        {nullptr, 30, 2, 5},  // without skin records the weapon of the id opens
    };
    for (const auto& c : cases) {
        const auto tip = cfg::Rules::DecorationTipHero(c.skins, weaponTable.get(), c.item);
        EXPECT_EQ(tip.Kind, c.kind) << c.item;
        EXPECT_EQ(tip.HeroId, c.hero) << c.item;
    }
}

}  // namespace

namespace {

TEST(HeroSteps, CostsMustBeHeld) {
    std::vector<cfg::Hero::HeroUpLevelCfg> levels(2);
    levels[0].Level = 1;
    levels[1].Level = 2;
    levels[1].Consumable.push_back(RulesTest::Cost(1, 100));
    levels[1].Consumable.push_back(RulesTest::Cost(2, 5));
    const auto levelTable = RulesTest::TableOf<cfg::Hero::HeroUpLevel>(levels);
    std::vector<cfg::Hero::HeroUpStarCfg> stars(1);
    stars[0].ID = 3;
    stars[0].UpStarData.resize(1);
    stars[0].UpStarData[0].StarLevel = 1;
    stars[0].UpStarData[0].Consumables = RulesTest::Cost(9, 20);
    const auto starTable = RulesTest::TableOf<cfg::Hero::HeroUpStar>(stars);
    // Level 2 costs 100 of item 1 and 5 of item 2. Gold is exactly enough and the shards are one
    // short, so a single missing cost blocks the step.
    std::int64_t gold = 100, shards = 4;
    // Reads gold and shards by reference, so raising shards to 5 below is seen at once. Any other
    // item, such as 9, is held 20 times.
    const cfg::Rules::Holding held = [&](std::int32_t id) { return id == 1 ? gold : id == 2 ? shards : 20; };
    EXPECT_FALSE(cfg::Rules::CanLevelHero(*levelTable, 1, 20, held));
    shards = 5;
    EXPECT_TRUE(cfg::Rules::CanLevelHero(*levelTable, 1, 20, held));
    // The costs are covered here; the level limit of 1 alone refuses.
    EXPECT_FALSE(cfg::Rules::CanLevelHero(*levelTable, 1, 1, held));
    // Holding 20 of the 20 needed is enough. From star 1 the hero has no further row, so the last
    // check fails whatever is held.
    EXPECT_TRUE(cfg::Rules::CanStarHero(*starTable, 3, 0, true, held));
    EXPECT_FALSE(cfg::Rules::CanStarHero(*starTable, 3, 1, true, held));
}

// Takes over the kind object and puts it into an otherwise default talent.
cfg::Talent::TalentSkillCfg Kinded(std::unique_ptr<cfg::Talent::TalentSkillType> kind) {
    cfg::Talent::TalentSkillCfg t;
    t.TalentSkillType = std::move(kind);
    return t;
}

TEST(TalentKinds, SumsByExactKind) {
    std::vector<cfg::Talent::TalentSkillCfg> talents;
    // Two talents of one kind differ only in FetterId, which shows that a cheat is raised by
    // matching ones alone.
    for (int fetter : {3, 4}) {
        auto k = std::make_unique<cfg::Talent::InLevelRefreshCheatsEnhance>();
        k->FetterId = fetter;
        k->Value = 5000;
        talents.push_back(Kinded(std::move(k)));
    }
    auto gold = std::make_unique<cfg::Talent::HangUpGoldEnhance>();
    gold->Value = 700;
    talents.push_back(Kinded(std::move(gold)));
    auto main = std::make_unique<cfg::Talent::AddAttrToEquipMainValue>();
    main->EquipPartType = cfg::item::EquipPartType::PartTwo;
    main->Value = 250;
    talents.push_back(Kinded(std::move(main)));
    // A talent whose TalentSkillType is null has to be passed over by every sum below.
    talents.emplace_back();  // no kind
    std::vector<const cfg::Talent::TalentSkillCfg*> counted;
    // The pointers are taken after the last talent is added; a vector that grows later could move
    // its elements and leave them dangling.
    for (const auto& t : talents) counted.push_back(&t);

    cfg::Cheatsment::CheatsCfg cheat;
    cheat.Fetter = {3, 9};
    // Fetter 3 matches one talent: 1 + 5000 / 10000 = 1.5. Fetter 4 is not on the cheat and adds
    // nothing, and with no match the weight stays 1.
    EXPECT_FLOAT_EQ(cfg::Rules::CheatDrawWeight(cheat, counted), 1.5f);
    cheat.Fetter = {8, 9};
    EXPECT_FLOAT_EQ(cfg::Rules::CheatDrawWeight(cheat, counted), 1.0f);
    EXPECT_EQ(cfg::Rules::HangUpGoldTalentSum(counted), 700);
    EXPECT_EQ(cfg::Rules::EquipMainTalentSum(counted, cfg::item::EquipPartType::PartTwo), 250);
    // The talent names PartTwo, so other parts get nothing from it.
    EXPECT_EQ(cfg::Rules::EquipMainTalentSum(counted, cfg::item::EquipPartType::PartOne), 0);
}

TEST(Decorations, BattleLooksOfWornSkinsAndWeapons) {
    std::vector<cfg::SkinBaseCfg> skins(1);
    skins[0].Id = 30, skins[0].FashionId = 300;
    std::vector<cfg::WeaponBaseCfg> weapons(1);
    weapons[0].Id = 40, weapons[0].FashionId = 400;
    const auto skinTable = RulesTest::TableOf<cfg::SkinBase>(skins);
    const auto weaponTable = RulesTest::TableOf<cfg::WeaponBase>(weapons);
    cfg::Hero::HeroBaseCfg hero;
    // The hero's own looks, 10 and 20, differ from the worn ones, 300 and 400, so each result
    // shows where it came from.
    hero.RoleFashionId = 10, hero.WeaponFashionId = 20;
    const struct {
        const cfg::Hero::HeroBaseCfg* hero;
        std::int32_t skin, weapon, body, weaponLook;
    } cases[] = {
        {&hero, 30, 40, 300, 400}, {&hero, 1, 1, 10, 20},  // id 1 is the hero's own look
        {nullptr, 1, 40, 0, 400},  {&hero, 0, -1, 0, 0},   // nothing worn
        {&hero, 31, 41, 0, 0},                             // no record
    };
    for (const auto& c : cases) {
        const auto looks =
            cfg::Rules::DecorationLooks(c.hero, skinTable.get(), weaponTable.get(), c.skin, c.weapon);
        EXPECT_EQ(looks.Body, c.body) << c.skin;
        EXPECT_EQ(looks.Weapon, c.weaponLook) << c.weapon;
    }
}

}  // namespace
