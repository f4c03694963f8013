/*
 * Checks the attack and HP totals and the parts they are built from against golden tables computed
 * outside this code. Loadout builds a login reply with six worn pieces, part levels and jewels,
 * and Sources adds the shares of the other features. A test logs in with the first, registers the
 * second where it needs them, and then asks the system or single pieces for values. Some tests
 * leave one side out to show that missing data adds nothing.
 */
#include <gtest/gtest.h>

#include <string>

#include "tests/Runtime/Equipment/EquipFixture.h"

namespace App::Runtime::Equipment::Test {
namespace {

using cfg::EquipSuitType;

// The included rows fill this by position, so the order of the fields must match the order of the
// columns.
struct GoldenTotal {
    const char* name;
    std::int32_t resonanceLevel;
    bool suitWorn;
    std::int64_t attack, hp;
};
// The first row must stay the one with resonance level 1 and the suit worn, because the test of
// the value change uses it for Loadout(1).
constexpr GoldenTotal kGoldenTotals[] = {
#include "tests/Runtime/Equipment/golden/final_attrs_golden.inc"
};

// The two float fields are sums over the piece's secondary lines: ownLines over those of its main
// attribute's type, mainPLines over those of EquipMainAttrP.
struct GoldenPiece {
    std::int64_t uid, main, nextMain, strength, star;
    float ownLines, mainPLines;
};
// Row 1 must stay the piece with uid 10, which the score test picks by position.
constexpr GoldenPiece kGoldenPieces[] = {
#include "tests/Runtime/Equipment/golden/piece_values_golden.inc"
};

// The loadout of golden/final_attrs.py: six pieces worn in suit 0, put on in
// an order that is not the parts' order, with the other features' sources.
class FinalAttrTest : public EquipWorld {
protected:
    ::Server::GetPlayerEquipDataResponse Loadout(std::int32_t resonanceLevel) const {
        ::Server::GetPlayerEquipDataResponse d;
        d.set_resonancelevel(resonanceLevel);
        const auto A = AttrType::Attack, H = AttrType::HP, P = AttrType::EquipMainAttrP;
        *d.add_equipdatas() = Piece(13, 1401, 4, EquipSuitType::AttackSuit, {A});
        *d.add_equipdatas() = Piece(10, 1101, 13, EquipSuitType::AttackSuit, {A, H, P, AttrType::CritRate});
        *d.add_equipdatas() = Piece(11, 1201, 7, EquipSuitType::AttackSuit, {H, H, A});
        *d.add_equipdatas() = Piece(15, 1601, 3, EquipSuitType::HpSuit, {A, H});
        *d.add_equipdatas() = Piece(12, 1301, 22, EquipSuitType::AttackSuit, {P, A, AttrType::GJSYP});
        *d.add_equipdatas() = Piece(14, 1501, 1, EquipSuitType::HpSuit, {H, P});
        // A free piece in the bag changes nothing.
        *d.add_equipdatas() = Piece(5'000'000'000, 1101, 19, EquipSuitType::AttackSuit, {A, A, A});
        // The piece with uid 5'000'000'000 is missing from this list and so stays in the bag. Its
        // uid does not fit into 32 bits, so a narrowed uid would not find it.
        for (const std::int64_t uid : {13, 10, 11, 15, 12, 14}) {
            ::App::EquipSuitInfoData* e = d.add_equipsuitdata();
            e->set_suitindex(0);
            e->set_equipuid(uid);
        }
        // Indexed by part type: part 2 has strength 20 and star 3, while part 3 has zero for both,
        // so a part without any growth is covered too.
        const std::int32_t strength[] = {12, 7, 20, 0, 5, 9}, star[] = {2, 1, 3, 0, 0, 1};
        for (int p = 0; p < 6; ++p) {
            ::App::EquipPartInfoData* part = d.add_equippartinfodatas();
            part->set_parttype(p);
            part->set_strengthlevel(strength[p]);
            part->set_awakelevel(star[p]);
        }
        const std::pair<std::int32_t, std::int32_t> jewels[] = {
            {0, 501}, {0, 502}, {1, 502}, {3, 501}, {5, 501}};
        std::int64_t uid = 900;
        std::int32_t index = 0;
        for (const auto& [part, cid] : jewels) {
            ::App::EquipJewelInfoData* j = d.add_equipjewelinfodatas();
            j->set_uid(++uid);
            j->set_cid(cid);
            j->set_parttype(part);
            // The index runs on across parts and gives 0, 1, 0, 1, 0. The two jewels of part 0
            // therefore get different places, and part 3 has its single jewel at index 1.
            j->set_index(index++ % 2);
            j->set_iswear(true);
        }
        // A jewel in the bag adds nothing.
        ::App::EquipJewelInfoData* loose = d.add_equipjewelinfodatas();
        // Neither iswear nor a part is set, and the uid lies outside the 901 to 905 given to the
        // worn jewels.
        loose->set_uid(999);
        loose->set_cid(510);
        return d;
    }

    // Several values have fractions, so a share rounded up or cut at a different point changes the
    // totals.
    void Sources() {
        sources->hero = {{AttrType::Attack, 12345.67f}, {AttrType::HP, 98765.4f}};
        sources->talentPart = {{EquipPartType::PartOne, 1500.0f},
                               {EquipPartType::PartTwo, 800.0f},
                               {EquipPartType::PartFour, 250.0f}};
        sources->talentFinal = {{AttrType::FinalAttkEnhance, 500.0f}, {AttrType::FinalHPEnhance, 250.0f}};
        sources->pet = {3210, 45678};
        sources->vein = {{AttrType::Attack, 777.9}, {AttrType::HP, 8888.8}};
        sources->artifact = {{AttrType::Attack, 1500}, {AttrType::HP, 20000}};
        sources->artifactFinal = {{AttrType::FinalAttkEnhance, 200}, {AttrType::FinalHPEnhance, 100}};
        sources->wing = {{AttrType::Attack, 250}, {AttrType::HP, 3000}};
        // Until this call the totals see no source at all, which the test with missing sources
        // relies on.
        RegisterSources();
    }
};

TEST_F(FinalAttrTest, TotalsMatchTheIndependentlyComputedGoldenValues) {
    Sources();
    for (const GoldenTotal& g : kGoldenTotals) {
        SCOPED_TRACE(g.name);
        ::Server::GetPlayerEquipDataResponse d = Loadout(g.resonanceLevel);
        // The six pieces stay in suit 0 while suit 1 is selected, so none of them is worn in the
        // selected suit.
        if (!g.suitWorn) d.set_suitindex(1);  // a suit never written
        Login(d);
        const auto [attack, hp] = Totals();
        EXPECT_EQ(attack, g.attack);
        EXPECT_EQ(hp, g.hp);
    }
}

TEST_F(FinalAttrTest, EachWornPieceValueMatchesItsGoldenValue) {
    Login(Loadout(1));
    for (const GoldenPiece& g : kGoldenPieces) {
        SCOPED_TRACE(g.uid);
        const EquipItemPtr piece = model->GetEquipItemData(g.uid);
        ASSERT_TRUE(piece);
        // Strength and star levels belong to the part and not to the piece, so they are read here
        // and passed in.
        const EquipPartData* part = model->GetEquipPartData(piece->GetCfg()->PartType);
        EXPECT_EQ(piece->GetMainAttrValue(), g.main);
        EXPECT_EQ(piece->GetNextMainAttrValue(), g.nextMain);
        EXPECT_EQ(piece->GetMainAttrStrengthValue(part->StrengthLevel), g.strength);
        EXPECT_EQ(piece->GetLevelStarAttr(part->AwakeLevel), g.star);
        // Exact comparison of floats: the golden values must come from the same float arithmetic,
        // not from a more precise one.
        EXPECT_EQ(piece->GetSecondaryAttrValueByAll(piece->GetCfg()->MainAttrType), g.ownLines);
        EXPECT_EQ(piece->GetSecondaryAttrValueByAll(AttrType::EquipMainAttrP), g.mainPLines);
    }
}

TEST_F(FinalAttrTest, SuitBonusesCountSetsByStepAndTypeAndHonourTheIgnoreList) {
    Login(Loadout(1));
    // Four AttackSuit pieces at step 3 earn the 2- and 4-piece bonus at 1.15;
    // two HpSuit pieces at step 4 the 2-piece bonus at 1.3.
    const auto all = system->GetEquipSuitAttr();
    ASSERT_EQ(all.size(), 2u);
    // Both bonuses of one suit are merged into a single entry: 400 x 1.15 = 460 and 900 x 1.15 =
    // 1035. The AttackSuit piece in the bag must not count as a fifth.
    EXPECT_EQ(all[0], std::pair(AttrType::Attack, std::int64_t{460 + 1035}));
    EXPECT_EQ(all[1], std::pair(AttrType::HP, std::int64_t{6500}));
    const AttrType ignore[] = {AttrType::Attack, AttrType::HP};
    EXPECT_TRUE(system->GetEquipSuitAttr(ignore).empty());
    EXPECT_EQ(system->GetWearSuitCount(EquipSuitType::AttackSuit, 3), 4);
    // The step has to match exactly. Both HpSuit pieces are of step 4, so asking for step 3 finds
    // none.
    EXPECT_EQ(system->GetWearSuitCount(EquipSuitType::HpSuit, 3), 0);
    EXPECT_EQ(system->GetWearSuitCount(EquipSuitType::None, 3), 0);
}

TEST_F(FinalAttrTest, RichSuitPiecesGiveTheIdleGoldBonusThatTheIgnoreListKeeps) {
    ::Server::GetPlayerEquipDataResponse d;
    // Five RichSuit pieces: the 2- and 4-piece bonuses, not the 6-piece one.
    const std::int32_t cids[] = {1101, 1201, 1301, 1401, 1501};
    for (int i = 0; i < 5; ++i) {
        *d.add_equipdatas() = Piece(20 + i, cids[i], 0, EquipSuitType::RichSuit);
        ::App::EquipSuitInfoData* e = d.add_equipsuitdata();
        // The suit index is left unset and reads as 0, the suit selected by default.
        e->set_equipuid(20 + i);
    }
    Login(d);
    const AttrType ignore[] = {AttrType::Attack, AttrType::HP};
    const auto bonus = system->GetEquipSuitAttr(ignore);
    // Four at step 3 (5 and 12 at 1.15 -> 5 + 13), one at step 4 (none).
    ASSERT_EQ(bonus.size(), 1u);
    // Each bonus is cut to a whole number before the two are added: 5.75 gives 5 and 13.8 gives
    // 13, so 18. Cutting the sum of 19.55 would give 19.
    EXPECT_EQ(bonus[0], std::pair(AttrType::GJSYP, std::int64_t{5 + 13}));
    EXPECT_FLOAT_EQ(system->HangUpGoldSuitPercent(), 18.0f);
}

TEST_F(FinalAttrTest, AMissingResonanceRowOrSourceCountsAsNothing) {
    // Nothing registered, no suit, level 0 without a row: the start of a new
    // account must not stop on any of them.
    EXPECT_EQ(Totals(), (std::pair<std::int64_t, std::int64_t>{0, 0}));
    Sources();
    // Cleared after registration, and the totals follow, so the sources are read when asked.
    // Without the final enhancements the totals are plain sums, 18082 and 176331, with each share
    // cut first: 12345.67 and 777.9 count as 12345 and 777. The talents for parts add nothing,
    // since no piece is worn.
    sources->talentFinal.clear();
    sources->artifactFinal.clear();
    EXPECT_EQ(Totals(), (std::pair<std::int64_t, std::int64_t>{12345 + 3210 + 777 + 1500 + 250,
                                                               98765 + 45678 + 8888 + 20000 + 3000}));
}

TEST_F(FinalAttrTest, TheChangeIsMeasuredFromTheLastLook) {
    Sources();
    const auto before = Totals();
    // The result is dropped on purpose. The call makes the present totals the starting point, so
    // the next one measures the login alone.
    system->GetValueChange();
    Login(Loadout(1));
    const auto change = system->GetValueChange();
    EXPECT_EQ(change.first, kGoldenTotals[0].attack - before.first);
    EXPECT_EQ(change.second, kGoldenTotals[0].hp - before.second);
    // Reading the change also moves the starting point, so a second look finds nothing.
    EXPECT_EQ(system->GetValueChange(), (std::pair<std::int64_t, std::int64_t>{0, 0}));
}

TEST_F(FinalAttrTest, APieceScoreLeavesOutStarsJewelsAndTalents) {
    Sources();
    Login(Loadout(1));
    const GoldenPiece& g = kGoldenPieces[1];  // uid 10
    // The main value and strength are added as integers, then the lines of the same type, and last
    // the percentage lines times the main value. For instance 20 + (1000 + 200) + 0.1 x 1000 gives
    // 1320. The grouping matters because the floats are compared exactly.
    const float expected =
        (g.ownLines + static_cast<float>(g.main + g.strength)) + g.mainPLines * static_cast<float>(g.main);
    EXPECT_EQ(system->CalcEquipAttr(*model->GetEquipItemData(10)), expected);
}

}  // namespace
}  // namespace App::Runtime::Equipment::Test
