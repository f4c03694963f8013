/*
 * Checks how the equipment model turns a login message into pieces, suits, parts and jewels, and
 * how later suit changes move a piece's worn flag. The fixture installs a three-row equipment
 * table, then registers and initialises a fresh model, so row lookups meet data written here.
 * Tests either build the login message by hand or use the Load shortcut, and read the outcome back
 * through the model's getters. The last two convert wire messages straight into records and leave
 * the model alone.
 */
#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <tuple>
#include <vector>

#include "App/Config/ConfigManager.h"
#include "App/Config/TableWriter.h"
#include "App/Runtime/Common/GameArchitecture.h"
#include "App/Runtime/Equipment/EquipModel.h"
#include "tests/Config/TableLoaders.h"
#include "tests/Support/EngineTest.h"

namespace App::Runtime::Equipment::Test {
namespace {

using cfg::item::EquipPartType;

::App::EquipInfoData Piece(std::int64_t uid, std::int32_t cid, std::int32_t level = 0) {
    ::App::EquipInfoData p;
    p.set_uid(uid);
    p.set_cid(cid);
    p.set_level(level);
    return p;
}

// Rows 11 and 12 are weapons (part one), 21 a helmet (part two); cid 99 has no row.
class EquipModelTest : public Vell::Test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        std::vector<cfg::Equip::EquipItemCfg> rows(3);
        // Rows 11 and 12 leave PartType at its default; the tests below rely on that default being
        // part one, slot 0 of a suit.
        rows[0].ID = 11;
        rows[1].ID = 12;
        rows[2].ID = 21;
        rows[2].PartType = EquipPartType::PartTwo;
        auto tables = std::make_shared<cfg::Tables>();
        tables->Load(ConfigTest::LoaderOf({{"equip_equips", cfg::WriteTable(rows)}}));
        // The tables go in before the model is made, so whatever it reads from them, during Init
        // or later, comes from these rows.
        Oru::App::Config::ConfigManager::SetTables(tables);
        auto made = std::make_shared<EquipModel>();
        GameArchitecture::Interface().RegisterModel(made);
        made->Init();
        model = made.get();
    }
    // Sends pieces without suit entries, so a test starts with nothing worn and puts pieces on
    // itself.
    void Load(const std::vector<::App::EquipInfoData>& pieces) {
        ::Server::GetPlayerEquipDataResponse data;
        for (const auto& p : pieces) *data.add_equipdatas() = p;
        model->InitPlayerEquipData(data);
    }
    // Dereferences the lookup unchecked, so the uid must belong to a piece the model holds.
    bool Worn(std::int64_t uid) const { return model->GetEquipItemData(uid)->IsWear; }

    // Not owning: the shared pointer made in SetUp ends there, and this stays valid only while the
    // architecture keeps the registered model.
    EquipModel* model = nullptr;
};

TEST_F(EquipModelTest, TheLoginReplyFillsPiecesSuitsPartsAndJewels) {
    ::Server::GetPlayerEquipDataResponse data;
    data.set_suitindex(1);
    data.set_resonancelevel(4);
    ::App::EquipInfoData sword = Piece(7, 11, 9);
    sword.set_islock(true);
    sword.set_suittype(2);
    // Above 2^32 (4294967296), so a cost narrowed to 32 bits would fail the comparison below.
    sword.set_enhancelevelcost(1234567890123);
    auto* line = sword.add_secondattrs();
    line->set_attrtype(static_cast<int>(cfg::Role::AttrType::CritRate));
    line->set_index(1);
    line->set_islock(true);
    // A second line without a type or a lock: with one line locked and one not, the unlocked count
    // is 1.
    sword.add_secondattrs()->set_index(0);
    *data.add_equipdatas() = sword;
    *data.add_equipdatas() = Piece(8, 21);
    auto* suit = data.add_equipsuitdata();
    suit->set_suitindex(1);
    // Piece 8 was not sent with its own wear flag; it ends up worn because of this entry.
    suit->set_equipuid(8);
    auto* part = data.add_equippartinfodatas();
    part->set_parttype(1);
    part->set_strengthlevel(5);
    part->set_awakelevel(2);
    part->set_levelstarenhanceratio(15);
    // A part type of no slot gets its record, as the server sent it.
    auto* stray = data.add_equippartinfodatas();
    stray->set_parttype(9);
    stray->set_strengthlevel(-3);
    // Jewel 41 is worn on part 1, 43 on the stray part 9, and 42 comes twice unworn: four in the
    // list, one in each of the two part records.
    for (const auto& [uid, worn, partType] : {std::tuple{41, true, 1}, std::tuple{42, false, 1},
                                              std::tuple{42, false, 1}, std::tuple{43, true, 9}}) {
        auto* j = data.add_equipjewelinfodatas();
        j->set_uid(uid);
        j->set_cid(3);
        j->set_index(2);
        j->set_parttype(partType);
        j->set_iswear(worn);
    }
    model->InitPlayerEquipData(data);

    EXPECT_EQ(model->SelectEquipSuitIndex, 1);
    EXPECT_EQ(model->EquipResonanceLevel, 4);
    ASSERT_EQ(model->GetEquipOwnCount(), 2);
    const auto& first = *model->GetAllEquipData()[0];
    EXPECT_EQ(first.Uid, 7);
    EXPECT_EQ(first.Cid, 11);
    EXPECT_EQ(first.Level, 9);
    EXPECT_TRUE(first.IsLock);
    EXPECT_FALSE(first.IsWear);
    EXPECT_EQ(first.SuitType, cfg::EquipSuitType::HpSuit);
    EXPECT_EQ(first.EnhanceLevelCost, 1234567890123);
    ASSERT_EQ(first.SecondAttrs.size(), 2u);
    EXPECT_EQ(first.GetSecondaryAttrByIndex(1)->type, cfg::Role::AttrType::CritRate);
    EXPECT_EQ(first.GetSecondaryAttrUnLockCount(), 1);
    EXPECT_EQ(first.GetSecondaryAttrByIndex(5), nullptr);

    EXPECT_TRUE(Worn(8));
    // The key 1 is the part from row 21, since the suit entry named no part.
    EXPECT_EQ(model->GetSelectEquipSuit()->at(1)->Uid, 8);
    EXPECT_EQ(model->GetEquipCountByBag(), 1);

    // Every part exists from the start; the reply only updates the ones it names.
    ASSERT_EQ(model->GetEquipPartDatas().size(), 7u);
    // Seven is the six standing parts plus type 9, whose negative strength is kept without
    // clamping.
    const EquipPartData* ninth = model->GetEquipPartData(static_cast<EquipPartType>(9));
    ASSERT_NE(ninth, nullptr);
    EXPECT_EQ(ninth->StrengthLevel, -3);
    const EquipPartData* helmet = model->GetEquipPartData(EquipPartType::PartTwo);
    EXPECT_EQ(helmet->StrengthLevel, 5);
    EXPECT_EQ(helmet->AwakeLevel, 2);
    EXPECT_EQ(helmet->LevelStarEnhanceRatio, 15);
    EXPECT_EQ(model->GetEquipPartData(EquipPartType::PartSix)->AwakeLevel, 0);
    // Stars belong to the part: the helmet shows its part's, the sword none.
    EXPECT_EQ(model->GetEquipItemData(8)->StarLevel(), 2);
    EXPECT_EQ(first.StarLevel(), 0);

    // Every jewel in list order, a repeated uid too; a worn one joins its part's record.
    EXPECT_EQ(model->GetJewelDatas().size(), 4u);
    ASSERT_EQ(ninth->EquipJewelDatas.size(), 1u);
    EXPECT_EQ(ninth->EquipJewelDatas[0]->Uid, 43);
    ASSERT_EQ(helmet->EquipJewelDatas.size(), 1u);
    // Compares pointers: the part record and the jewel list share one object, so a change through
    // either shows in both.
    EXPECT_EQ(helmet->EquipJewelDatas[0], model->GetEquipJewelData(41));
    // The lookup goes by the jewel's own index, not its place in the list: the jewel stands first
    // but answers to 2.
    EXPECT_EQ(helmet->GetJewelDataByIndex(2)->Uid, 41);
    EXPECT_EQ(helmet->GetJewelDataByIndex(0), nullptr);
}

TEST_F(EquipModelTest, UidsKeepTheirSixtyFourBitsAndARepeatedUidKeepsTheFirstPiece) {
    // This is 4294967301, whose low 32 bits are 5, so a uid cut to 32 bits would collide with
    // piece 5.
    const std::int64_t high = (std::int64_t{1} << 32) + 5;
    Load({Piece(5, 11), Piece(high, 12), Piece(5, 21, 3)});
    ASSERT_EQ(model->GetEquipOwnCount(), 2);
    EXPECT_EQ(model->GetEquipItemData(5)->Cid, 11);
    EXPECT_EQ(model->GetEquipItemData(high)->Cid, 12);
    EXPECT_EQ(model->GetEquipItemData(std::numeric_limits<std::int64_t>::max()), nullptr);
}

TEST_F(EquipModelTest, WearingReplacesThePieceOnThatPartAndTakingOffNeedsAnEntry) {
    Load({Piece(1, 11), Piece(2, 12), Piece(3, 21), Piece(4, 99)});
    model->SetEquipSuit(0, 1, true);
    model->SetEquipSuit(0, 2, true);  // the same part: 2 takes 1's place
    EXPECT_FALSE(Worn(1));
    EXPECT_TRUE(Worn(2));
    EXPECT_EQ(model->GetEquipSuit(0)->at(0)->Uid, 2);

    model->SetEquipSuit(0, 3, false);  // no helmet in suit 0: nothing changes
    model->SetEquipSuit(0, 4, true);   // no Equips row: nothing changes
    EXPECT_FALSE(Worn(4));
    EXPECT_EQ(model->GetEquipSuit(0)->size(), 1u);

    // Suit 3 brings the suits before it, empty; a piece in two suits counts in each.
    model->SetEquipSuit(3, 2, true);
    EXPECT_TRUE(model->GetEquipSuit(1).has_value());
    EXPECT_TRUE(model->GetEquipSuit(2)->empty());
    EXPECT_FALSE(model->GetEquipSuit(4).has_value());
    EXPECT_FALSE(model->GetEquipSuit(-1).has_value());
    // Four pieces less two suit entries is 2, although both entries are piece 2.
    EXPECT_EQ(model->GetEquipCountByBag(), 2);

    model->SetEquipSuit(3, 1, false);  // takes off whatever suit 3 holds there
    EXPECT_FALSE(Worn(1));
    EXPECT_TRUE(model->GetEquipSuit(3)->empty());
    // Suit 0 still holds piece 2, so four less one is 3.
    EXPECT_EQ(model->GetEquipCountByBag(), 3);
}

TEST_F(EquipModelTest, ADamagedSuitIndexOrAnUnknownUidChangesNoSuit) {
    Load({Piece(1, 11)});
    // A suit brings all the suits before it into being, so the largest index would ask for about
    // two billion of them unless it is refused first.
    for (const std::int32_t index : {-1, std::numeric_limits<std::int32_t>::max()}) {
        SCOPED_TRACE(index);
        model->SetEquipSuit(index, 1, true);
        EXPECT_FALSE(Worn(1));
    }
    // The uid has to be checked before a suit is made: suit 0 must not even exist afterwards.
    model->SetEquipSuit(0, 77, true);
    EXPECT_FALSE(model->GetEquipSuit(0).has_value());
}

TEST_F(EquipModelTest, UpdateSecondaryReplacesEveryLine) {
    EquipItemData piece = EquipItemData::FromWire(Piece(1, 11));
    google::protobuf::RepeatedPtrField<::App::EquipSecondaryAttrInfoData> lines;
    // The index stays 3 although the line stands first, and the type left unset reads as NU.
    lines.Add()->set_index(3);
    piece.UpdateSecondary(lines);
    ASSERT_EQ(piece.SecondAttrs.size(), 1u);
    EXPECT_EQ(piece.SecondAttrs[0].Index, 3);
    EXPECT_EQ(piece.SecondAttrs[0].type, cfg::Role::AttrType::NU);
    piece.UpdateSecondary({});
    EXPECT_TRUE(piece.SecondAttrs.empty());
}

// A kind the client's enums do not declare is kept as sent: they hold any
// int, so nothing wraps into another kind.
TEST_F(EquipModelTest, KindsTheEnumsDoNotDeclareAreKeptAsSent) {
    ::App::EquipInfoData wire = Piece(1, 11);
    // In eight bits 257 would turn into 1 and 258 into 2, both small enough to pass for other
    // kinds.
    wire.set_suittype(257);
    wire.add_secondattrs()->set_attrtype(258);
    wire.add_secondattrs()->set_attrtype(static_cast<std::int32_t>(cfg::Role::AttrType::HP));
    const EquipItemData piece = EquipItemData::FromWire(wire);
    EXPECT_EQ(static_cast<std::int32_t>(piece.SuitType), 257);
    ASSERT_EQ(piece.SecondAttrs.size(), 2u);
    EXPECT_EQ(static_cast<std::int32_t>(piece.SecondAttrs[0].type), 258);
    EXPECT_EQ(piece.SecondAttrs[1].type, cfg::Role::AttrType::HP);

    ::App::EquipJewelInfoData jewel;
    // In eight signed bits -129 would wrap to 127.
    jewel.set_parttype(-129);
    EXPECT_EQ(static_cast<std::int32_t>(EquipJewelData::FromWire(jewel).PartType), -129);
}

}  // namespace
}  // namespace App::Runtime::Equipment::Test
