/*
 * Compares records and tables with blocks spelled out byte by byte, and checks how optional
 * records, enums and numbered fields behave inside larger rows. Many tests read a block, look at
 * chosen fields and write the record again to get the same bytes. Others start from a record,
 * write it and search or patch the bytes before reading them back. The RowMaker test at the end
 * takes its block from generated values instead, where a field's number can be told from its
 * value.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "App/Config/Gen/TableClasses.h"
#include "App/Config/TableWriter.h"
#include "tests/Config/ConfigFixtures.h"

using ConfigTest::Hex;
using ConfigTest::ToHex;

// Blocks written by hand from the field tables: they fail when a field is
// missing, moved or mistyped in the schema.
namespace {

TEST(GoldenBlocks, SimpleItemAndAmount) {
    const char* bytes = "C1 86 BB 01 00";
    // 100027 is 0x186BB, which needs 17 bits, so it takes three bytes: C0 | 01, 86, BB. The amount
    // 01 and the empty list 00 follow.
    cfg::TableBuffer b(Hex(bytes));
    cfg::item::Simple s(b);
    EXPECT_EQ(s.Id, 100027);
    EXPECT_EQ(s.Num, 1);
    EXPECT_TRUE(s.SpecialFuncIds.empty());
    EXPECT_EQ(b.Remaining(), 0);
    EXPECT_EQ(ToHex(cfg::WriteRecord(s)), bytes);
}

TEST(GoldenBlocks, RewardInPoolsWithAndWithoutItsTypeId) {
    // Pools = { ID 5, Num 2, Weight 0.5 }
    const char* fields = "05 02 00 00 00 3F";
    // The family reader consumes the five id bytes before it picks the class. The constructor used
    // further down expects the fields alone, so the same six bytes serve both ways.
    cfg::TableBuffer withId(Hex(std::string("F0 A9 39 0B C8 ") + fields));
    auto reward = cfg::item::RandomRewardItem::DeserializeRandomRewardItem(withId);
    auto* pools = dynamic_cast<cfg::item::RewardInPools*>(reward.get());
    ASSERT_NE(pools, nullptr);
    EXPECT_EQ(pools->Pools.ID, 5);
    EXPECT_EQ(pools->Pools.Weight, 0.5f);
    EXPECT_EQ(withId.Remaining(), 0);

    cfg::TableBuffer plain(Hex(fields));
    cfg::item::RewardInPools direct(plain);
    EXPECT_EQ(direct.Pools.Num, 2);
    EXPECT_EQ(plain.Remaining(), 0);
}

TEST(GoldenBlocks, ItemRecord) {
    const std::string bytes =
        "C1 86 BB "                    // ID 100027
        "04 47 6F 6C 64 "              // Name "Gold"
        "04 47 6F 6C 64 "              // Flag "Gold"
        "02 "                          // JumpType JumpToExercises
        "62 "                          // Type 98
        "00 "                          // BagType
        "00 "                          // ChildSign ""
        "01 81 2C 00 "                 // BuyPrice {1, 300, []}
        "00 00 00 "                    // ExChange
        "F0 FF FF FF FF "              // ExChangeRadio -1
        "02 F1 00 00 00 00 02 01 03 "  // ExChange2 {2, 2^32, [1, 3]}
        "01 61 "                       // AltasName
        "01 69 "                       // Icon
        "03 "                          // Quality SSR
        "C0 40 00 "                    // MaxNum 16384
        "00 00 "                       // ResAltasName, ResIcon
        "01 64";                       // Desc
    cfg::TableBuffer b(Hex(bytes));
    cfg::Items::ItemCfg item(b);
    EXPECT_EQ(b.Remaining(), 0);
    EXPECT_EQ(item.ID, 100027);
    EXPECT_EQ(item.Flag, "Gold");
    EXPECT_EQ(item.JumpType, cfg::item::JumpType::JumpToExercises);
    // The row holds this field as a plain number, so the enum is cast for the comparison.
    EXPECT_EQ(item.Type, static_cast<int>(cfg::ItemType::Gold));
    EXPECT_EQ(item.BuyPrice.Num, 300);
    EXPECT_EQ(item.ExChangeRadio, -1);
    // 2^32 shows that the amount is a long: its bytes F1 00 00 00 00 would give 0 if read as an
    // int.
    EXPECT_EQ(item.ExChange2.Num, 4294967296ll);
    EXPECT_EQ(item.ExChange2.SpecialFuncIds, (std::vector<int>{1, 3}));
    EXPECT_EQ(item.Quality, cfg::TypeQuality::SSR);
    EXPECT_EQ(item.MaxNum, 16384);
    EXPECT_EQ(item.Desc, "d");
    EXPECT_EQ(ToHex(cfg::WriteRecord(item)), ToHex(Hex(bytes)));
}

TEST(GoldenBlocks, DefaultBattleConstantsBlockIs22Bytes) {
    const char* bytes = "01 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00";
    cfg::TableBuffer b(Hex(bytes));
    cfg::Combat::FFVertical t(b);
    EXPECT_EQ(b.Remaining(), 0);
    EXPECT_TRUE(t.EliteBoxRating().empty());
    // One row of defaults is written as the row count 01 followed by zero bytes only, so a field
    // missing from the schema or one of another width changes the length.
    EXPECT_EQ(ToHex(cfg::WriteTable(std::vector<cfg::Combat::FFVerticalDefine>(1))), bytes);
}

TEST(GoldenBlocks, OptionalSummonAndSpecialEffects) {
    // SummonRole present: the flag, then its eight ints.
    cfg::TableBuffer present(Hex("01 01 02 03 04 05 06 07 08"));
    std::optional<cfg::SummonRoleDef> summon;
    // The caller reads the presence flag; the record's constructor begins at the first field
    // behind it.
    if (present.ReadBool()) summon.emplace(present);
    ASSERT_TRUE(summon);
    EXPECT_EQ(summon->HeroId, 1);
    // The ints count up from 1 to 8, so the last field holds 8 only if none before it was skipped
    // or read twice.
    EXPECT_EQ(summon->Shift, 8);
    EXPECT_EQ(present.Remaining(), 0);

    // An absent SpecialEffects is one byte; the next field follows at once.
    cfg::Combat::FFBuffCfg buff;
    // A marker below 128 takes a single byte, which makes the field easy to find among the default
    // values around it. A second 0x55 earlier in the row would mislead the search.
    buff.HitOrder = 0x55;
    const cfg::Bytes absent = cfg::WriteRecord(buff);
    buff.SpecialEffects = std::make_unique<cfg::SpecialEffects1003>();
    const cfg::Bytes withEffect = cfg::WriteRecord(buff);
    const std::size_t at = std::find(absent.begin(), absent.end(), 0x55) - absent.begin();
    ASSERT_LT(at, absent.size());
    EXPECT_EQ(absent[at - 1], 0x00);  // the presence flag
    cfg::TableBuffer back(withEffect);
    cfg::Combat::FFBuffCfg read(back);
    ASSERT_NE(dynamic_cast<cfg::SpecialEffects1003*>(read.SpecialEffects.get()), nullptr);
    EXPECT_EQ(read.HitOrder, 0x55);
}

TEST(GoldenBlocks, NegativeEnumValuesTakeTheFiveByteForm) {
    cfg::Combat::FFBuffCfg buff;
    buff.TargetSide = static_cast<cfg::SideType>(-1);
    const cfg::Bytes bytes = cfg::WriteRecord(buff);
    const std::string hex = ToHex(bytes);
    EXPECT_NE(hex.find("F0 FF FF FF FF"), std::string::npos);
    cfg::TableBuffer b(bytes);
    cfg::Combat::FFBuffCfg read(b);
    EXPECT_EQ(read.TargetSide, static_cast<cfg::SideType>(-1));
    EXPECT_EQ(b.Remaining(), 0);
}

// A one-row block of the row, whose only -1 (the five-byte form) is made v.
template <class R>
cfg::Bytes OneRowWith(const R& row, std::int64_t v) {
    // The row count comes first, as in a table block. The search then takes the first match, so a
    // row with another -1 ahead of the enum would have the wrong field patched.
    cfg::BlockWriter w;
    w.WriteSize(1);
    Write(w, row);
    cfg::Bytes bytes = w.Take();
    const cfg::Bytes minusOne = Hex("F0 FF FF FF FF");
    const auto at = std::search(bytes.begin(), bytes.end(), minusOne.begin(), minusOne.end());
    if (at == bytes.end()) {
        ADD_FAILURE() << "no -1 in the row";
        return bytes;
    }
    const auto u = static_cast<std::uint32_t>(v);
    // F0 stays and the four bytes behind it are replaced, high byte first: 200 gives F0 00 00 00
    // C8 and -129 gives F0 FF FF FF 7F. The length does not change, so later fields stay in place,
    // and the reader accepts the form although the writer would use a shorter one for 200.
    for (int i = 0; i < 4; ++i) at[1 + i] = static_cast<std::uint8_t>(u >> (24 - 8 * i));
    return bytes;
}

// Reads the row with its enum made each of `values`.
template <class Table, class R, class Get>
void ExpectEnumKept(const R& row, const std::string& name, Get get) {
    // 200 and -129 lie outside a signed byte and 70000 outside 16 bits, and the two limits need
    // the whole int, so a field stored in a narrower type would fail.
    for (const std::int64_t v : {std::int64_t{200}, std::int64_t{-129}, std::int64_t{70000},
                                 std::int64_t{std::numeric_limits<std::int32_t>::min()},
                                 std::int64_t{std::numeric_limits<std::int32_t>::max()}}) {
        cfg::TableBuffer b(OneRowWith(row, v));
        const Table t(b);
        EXPECT_EQ(get(*t.DataList()[0]), v) << name;
    }
}

// Rows keep an enum as an int: a value its enum does not declare (other
// design data) reads back as that number and fails nothing.
TEST(GoldenBlocks, EnumValuesTheirEnumDoesNotDeclareAreKept) {
    cfg::Combat::FFBuffCfg buff;  // -1 to 1
    buff.TargetSide = static_cast<cfg::SideType>(-1);
    ExpectEnumKept<cfg::Combat::FFBuff>(
        buff, "SideType", [](const auto& r) { return static_cast<std::int64_t>(r.TargetSide); });
    cfg::Combat::FFSkillCfg skill;  // up to 256
    skill.ScatterType = std::make_unique<cfg::ScatterTypeNone>();
    skill.IgnoreTarget = static_cast<cfg::UnitGenre>(-1);
    ExpectEnumKept<cfg::Combat::FFSkill>(
        skill, "UnitGenre", [](const auto& r) { return static_cast<std::int64_t>(r.IgnoreTarget); });
    cfg::Combat::FFSkillCfg listed;
    listed.ScatterType = std::make_unique<cfg::ScatterTypeNone>();
    // The patched number is now an element of a list, which takes another path than a single enum
    // field.
    listed.BaseAttrList = {static_cast<cfg::Role::AttrType>(-1)};
    ExpectEnumKept<cfg::Combat::FFSkill>(
        listed, "Role.AttrType", [](const auto& r) { return static_cast<std::int64_t>(r.BaseAttrList[0]); });
}

// A present optional record lives in the table's storage, or in the row
// when one is read alone; an absent one is nothing but its pointer.
TEST(GoldenBlocks, OptionalRecordReadsInTheTableOrTheRow) {
    std::vector<cfg::Combat::FFSkillCfg> rows(2);
    for (auto& r : rows) r.ScatterType = std::make_unique<cfg::ScatterTypeNone>();
    rows[0].SummonRole = cfg::SummonRoleDef{};
    rows[0].SummonRole->HeroId = 3001;
    rows[0].SummonRole->Shift = -4;
    // The second row gets its own id, as both rows would otherwise have id 0.
    rows[1].ID = 2;
    const cfg::Bytes block = cfg::WriteTable(rows);
    cfg::TableBuffer b(block);
    const cfg::Combat::FFSkill t(b);
    ASSERT_TRUE(t.DataList()[0]->SummonRole.has_value());
    EXPECT_EQ(t.DataList()[0]->SummonRole->HeroId, 3001);
    EXPECT_EQ((*t.DataList()[0]->SummonRole).Shift, -4);
    EXPECT_FALSE(t.DataList()[1]->SummonRole);

    // Skipping the row count leaves the buffer at the first row, which is then read without a
    // table around it.
    cfg::TableBuffer alone(block);
    (void)alone.ReadSize();
    cfg::Combat::FFSkillCfg row(alone);
    ASSERT_TRUE(row.SummonRole);
    EXPECT_EQ(row.SummonRole->HeroId, 3001);
    // Where the optional record is stored must make no difference to the bytes written.
    EXPECT_EQ(cfg::WriteRecord(row), cfg::WriteRecord(*t.DataList()[0]));
}

TEST(GoldenBlocks, GlobalConstantsFieldsSitAtTheirNumbers) {
    // Top-level ints of row 0 carry 1000 + their field number.
    ConfigTest::RowMaker maker(3);
    cfg::TableBuffer b(maker.Table("VerticalDefine", 1));
    cfg::Vertical v(b);
    EXPECT_EQ(b.Remaining(), 0);
    // Field 1 carries 1001 and field 129 carries 1129. A field missing, added or moved in the
    // schema shifts the numbers of those after it, so checks at the start, in the middle and at
    // the end narrow down where it happened.
    EXPECT_EQ(v.PackagePlayGameUplimit(), 1001);
    EXPECT_EQ(v.ChanllengeTiLiCost(), 1008);
    EXPECT_EQ(v.PlayerNameLength(), 1073);
    EXPECT_EQ(v.RechargeRebatesActivityID(), 1124);
    EXPECT_EQ(v.AutoLogicWorldOpenMaxPlayer(), 1129);
}

}  // namespace
