#include <gtest/gtest.h>

#include "Vell/Core/Log.h"
#include "tests/Runtime/Equipment/EquipFixture.h"

namespace App::Runtime::Equipment::Test {
namespace {

// Jewel slots open at counts 1, 1, 2, 4 (the repeat and the fall are not
// new maxima), secondary lines at 2 and 4, twenty star levels, and an
// equipment attribute without an attribute row.
class EquipBagTest : public EquipWorld {
protected:
    void Tables(std::map<std::string, cfg::Bytes>& blocks) override {
        std::vector<cfg::Equip::EquipJewelWearConditionCfg> jewel(5);
        const std::int32_t counts[] = {1, 1, 2, 1, 4}, steps[] = {2, 3, 5, 6, 8};
        for (int i = 0; i < 5; ++i) {
            jewel[i].WearCount = counts[i];
            jewel[i].Step = steps[i];
        }
        std::vector<cfg::Equip::EquipSecondAttrConditionCfg> lines(2);
        lines[0].Quality = cfg::TypeQuality::R;
        lines[0].UnlockCount = 2;
        lines[1].Quality = cfg::TypeQuality::SSR;
        lines[1].UnlockCount = 4;
        std::vector<cfg::Equip::EquipLevelStarCfg> stars(20);
        for (int i = 0; i < 20; ++i) stars[i].AwakeLevel = i + 1;
        std::vector<cfg::VerticalDefine> vertical(1);
        vertical[0].EquipEnhanceQualityCount = 5;
        vertical[0].EquipAttrList.emplace_back(AttrType::Attack);
        vertical[0].EquipAttrList.emplace_back(AttrType::CritRate);  // no attribute row
        vertical[0].EquipAttrList.emplace_back(AttrType::HP);
        blocks[cfg::Equip::EquipJewelWearCondition::kBlockName] = cfg::WriteTable(jewel);
        blocks[cfg::Equip::EquipSecondAttrCondition::kBlockName] = cfg::WriteTable(lines);
        blocks[cfg::Equip::EquipLevelStar::kBlockName] = cfg::WriteTable(stars);
        blocks[cfg::Vertical::kBlockName] = cfg::WriteTable(vertical);
    }

    void Wear(std::int32_t suit, std::int64_t uid) { model->SetEquipSuit(suit, uid, true); }
    void SetStars(std::vector<std::int32_t> stars) {
        for (int p = 0; p < 6; ++p) {
            ::App::EquipPartInfoData part;
            part.set_parttype(p);
            part.set_awakelevel(stars[static_cast<std::size_t>(p)]);
            model->AddEquipPartData(part);
        }
    }
};

TEST_F(EquipBagTest, TheStartTakesItsLimitsFromTheDesignData) {
    EXPECT_EQ(model->EquipStrengthLevel, 3);
    EXPECT_EQ(model->WearJewelMaxCount, 4);
    EXPECT_EQ(model->JewelUnlockData, (std::map<std::int32_t, std::int32_t>{{1, 2}, {2, 5}, {4, 8}}));
    EXPECT_EQ(model->SecondaryAttrMaxCount, 4);
    ASSERT_EQ(model->SecondaryUnlockData.size(), 2u);
    EXPECT_EQ(model->SecondaryUnlockData.at(4)->Quality, cfg::TypeQuality::SSR);
    // The type without a row is left out; the others keep their names.
    EXPECT_EQ(model->AttrsCtrl.AllAttrs().size(), 2u);
    EXPECT_EQ(system->GetEquipAttrTypeName(AttrType::HP), "生命");
    EXPECT_EQ(system->GetEquipAttrTypeName(AttrType::CritRate), "");
}

// Nine pieces, six of them worn in suit 0 and then in suit 1 as well: every suit entry
// takes a place off the bag, and twelve entries for nine pieces leave an empty bag, not -3.
TEST_F(EquipBagTest, TheBagCountsPiecesLessEverySuitEntryAndStopsAtZero) {
    const std::int32_t cids[] = {1101, 1201, 1301, 1401, 1501, 1601};
    ::Server::GetPlayerEquipDataResponse d;
    for (int i = 0; i < 9; ++i) *d.add_equipdatas() = Piece(i + 1, cids[i % 6], 0);
    Login(d);
    for (int i = 0; i < 6; ++i) Wear(0, i + 1);
    EXPECT_EQ(model->GetEquipCountByBag(), 3);
    bagLimit = 3;
    EXPECT_TRUE(system->EquipContentIsMax());
    bagLimit = 4;
    EXPECT_FALSE(system->EquipContentIsMax());
    // Quick wear sees the free pieces: none is better, so 0 rather than "nothing to wear".
    std::int32_t result = 99;
    system->QuickWearEquip([&](std::int32_t r) { result = r; });
    EXPECT_EQ(result, 0);

    for (int i = 0; i < 6; ++i) Wear(1, i + 1);
    EXPECT_EQ(model->GetEquipCountByBag(), 0);
}

TEST_F(EquipBagTest, DecompositionTakesThePieceOutOfTheFirstSuitHoldingIt) {
    ::Server::GetPlayerEquipDataResponse d;
    *d.add_equipdatas() = Piece(1, 1101, 0);
    *d.add_equipdatas() = Piece(2, 1101, 0);
    *d.add_equipdatas() = Piece(3, 1201, 0);
    Login(d);
    Wear(0, 1);
    Wear(2, 1);
    Wear(2, 3);
    system->OnEquipDecomposeEquips(std::vector<std::int64_t>{1, 404});
    EXPECT_EQ(model->GetEquipItemData(1), nullptr);
    EXPECT_EQ(model->GetEquipOwnCount(), 2);
    EXPECT_TRUE(model->GetEquipSuit(0)->empty());
    // The later suit keeps its entry: it counts against the bag, and the suit shows only
    // the pieces that are still there.
    EXPECT_EQ(model->GetEquipCountByBag(), 0);
    EXPECT_EQ(model->GetEquipSuit(2)->size(), 1u);
    // Wearing over the slot replaces the stale entry.
    Wear(2, 2);
    EXPECT_TRUE(model->GetEquipItemData(2)->IsWear);
    EXPECT_EQ(model->GetEquipCountByBag(), 0);
}

TEST_F(EquipBagTest, TheStarLimitIsOneAboveTheLowestPartAndAtMostTheTablesLast) {
    SetStars({3, 3, 4, 5, 3, 6});
    EXPECT_EQ(model->GetLevelStarLimit(), 4);
    SetStars({20, 20, 20, 20, 20, 20});
    EXPECT_EQ(model->GetLevelStarLimit(), 20);
    ::Server::EquipLevelStarResponse reply;
    reply.set_parttype(6);  // no such part: nothing stored, nothing said
    reply.set_awakelevel(9);
    Vell::Log::ClearEntries();
    model->EquipLevelStar(reply);
    EXPECT_TRUE(Vell::Log::Entries().empty());
    reply.set_parttype(2);
    reply.set_ehanceratio(15);
    model->EquipLevelStar(reply);
    EXPECT_EQ(model->GetEquipPartData(EquipPartType::PartThree)->AwakeLevel, 9);
    EXPECT_EQ(model->GetEquipPartData(EquipPartType::PartThree)->LevelStarEnhanceRatio, 15);
}

// A second login (another account) replaces the bag instead of adding to it.
TEST_F(EquipBagTest, ASecondLoginReplacesTheFirstAccountsEquipment) {
    ::Server::GetPlayerEquipDataResponse first;
    *first.add_equipdatas() = Piece(1, 1101, 0);
    ::App::EquipSuitInfoData* e = first.add_equipsuitdata();
    e->set_equipuid(1);
    ::App::EquipJewelInfoData* j = first.add_equipjewelinfodatas();
    j->set_uid(7);
    j->set_cid(501);
    j->set_iswear(true);
    first.set_resonancelevel(2);
    Login(first);
    ::Server::GetPlayerEquipDataResponse second;
    *second.add_equipdatas() = Piece(2, 1201, 0);
    Login(second);
    EXPECT_EQ(model->GetEquipOwnCount(), 1);
    EXPECT_EQ(model->GetEquipItemData(1), nullptr);
    EXPECT_FALSE(model->GetEquipSuit(0).has_value());
    EXPECT_TRUE(model->GetJewelDatas().empty());
    EXPECT_TRUE(model->GetEquipPartData(EquipPartType::PartOne)->EquipJewelDatas.empty());
    EXPECT_EQ(model->GetResonanceLevel(), 0);
}

}  // namespace
}  // namespace App::Runtime::Equipment::Test
