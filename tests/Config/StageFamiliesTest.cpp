// The polymorphic families of the stage and activity tables: each type id
// the tables' documentation quotes selects its subclass, which reads exactly
// its own fields.
#include <gtest/gtest.h>

#include <cctype>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "App/Config/BlockWriter.h"
#include "App/Config/Gen/Records.h"
#include "App/Config/Gen/TableClasses.h"
#include "App/Config/TableBuffer.h"
#include "App/Config/TableFormatError.h"

namespace {

// Turns hex digits into bytes, two digits a byte, high one first: "2D" gives 2 * 16 + 13 = 45.
// Whitespace is skipped even between the two digits, so test blocks can be grouped by field. The
// text must hold hex digits and whitespace only.
cfg::Bytes Hex(std::string_view text) {
    cfg::Bytes out;
    // -1 means that no high digit is waiting; 0 could not serve, since it is a digit itself.
    int high = -1;
    for (const char c : text) {
        // The cast is needed because the ctype functions are undefined for negative values other
        // than EOF, and char may be signed.
        if (std::isspace(static_cast<unsigned char>(c))) continue;
        const int v = std::isdigit(static_cast<unsigned char>(c)) ? c - '0' : std::toupper(c) - 'A' + 10;
        if (high < 0) {
            high = v;
        } else {
            out.push_back(static_cast<std::uint8_t>(high * 16 + v));
            high = -1;
        }
    }
    return out;
}

// Hex text for n zero bytes, used for runs of empty or zero fields. In these blocks one byte
// stands for a small integer, an empty text or an empty list, while a float takes four.
std::string Zeros(int n) {
    std::string s;
    for (int i = 0; i < n; ++i) s += " 00";
    return s + " ";
}

// Reads a whole block through the table's constructor. The check on the remaining bytes catches a
// record that reads too little; it doesn't stop the test, so the table is still returned. A format
// error leaves as an exception, which the failure tests rely on.
template <class T>
std::unique_ptr<T> ReadAll(const cfg::Bytes& block) {
    cfg::TableBuffer b(block);
    auto table = std::make_unique<T>(b);
    EXPECT_EQ(b.Remaining(), 0) << T::kBlockName << ": bytes left after the last record";
    return table;
}

// Writes the row count and then the rows in DataList order. Comparing the result with the input
// block proves that reading and writing agree on order and widths, and that DataList keeps the
// order of the block.
template <class T>
cfg::Bytes Rewrite(const T& table) {
    cfg::BlockWriter w;
    w.WriteSize(static_cast<std::int32_t>(table.DataList().size()));
    for (const auto* r : table.DataList()) r->Write(w);
    return w.Take();
}

}  // namespace

TEST(StageFamilies, ChapterRewardKindsDispatchByTheirQuotedIds) {
    using namespace cfg::Chapter;
    // The check receives the base type and casts it by reference, so a wrong subclass throws
    // std::bad_cast and fails the case instead of reading foreign fields.
    struct Case {
        const char* kind;
        std::int32_t typeId;
        const char* bytes;
        std::function<void(const ChapterItemReward&)> check;
    };
    // F0 introduces a type id held in the next four bytes, highest byte first: B2 5E 2D 0D is
    // 0xB25E2D0D, which as a signed int32 is -1302450931. The subclass's fields follow, where an
    // item is id, count and a list, and floats are little-endian, so 00 00 80 3F is 1.0.
    const std::vector<Case> cases = {
        {"ChapterSimpleReward", -1302450931, "F0 B2 5E 2D 0D  05 02 00  00 00 80 3F",
         [](const ChapterItemReward& r) {
             const auto& k = dynamic_cast<const ChapterSimpleReward&>(r);
             EXPECT_EQ(k.Item.Id, 5);
             EXPECT_EQ(k.Item.Num, 2);
             EXPECT_FLOAT_EQ(k.Probability, 1.0f);
         }},
        {"ChapterFirstProcessReward", 699841082, "F0 29 B6 BA 3A  1E 01 05 01 00",
         [](const ChapterItemReward& r) {
             const auto& k = dynamic_cast<const ChapterFirstProcessReward&>(r);
             EXPECT_EQ(k.Process, 30);
             ASSERT_EQ(k.Items.size(), 1u);
             EXPECT_EQ(k.Items[0].Id, 5);
         }},
        {"ChapterEquipReward", 323653747, "F0 13 4A 90 73  03 02 00 00 00 3F",
         [](const ChapterItemReward& r) {
             const auto& k = dynamic_cast<const ChapterEquipReward&>(r);
             EXPECT_EQ(k.Quality, cfg::TypeQuality::SSR);
             EXPECT_EQ(k.Num, 2);
             EXPECT_FLOAT_EQ(k.Probability, 0.5f);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        cfg::TableBuffer b(Hex(c.bytes));
        const std::unique_ptr<ChapterItemReward> reward = ChapterItemReward::Deserialize(b);
        ASSERT_NE(reward, nullptr);
        EXPECT_EQ(reward->GetTypeId(), c.typeId);
        c.check(*reward);
        // Zero here proves that the subclass stopped exactly at the end of its fields.
        EXPECT_EQ(b.Remaining(), 0);
    }
    // A pool entry is a plain bean, not a member of the family.
    cfg::TableBuffer pool(Hex("F0 E8 D3 0D C3  03 00 00 00 3F"));
    EXPECT_THROW(ChapterItemReward::Deserialize(pool), cfg::TableFormatError);
}

// One offer per kind; GiftLevel right after the kind shows where it ended.
TEST(StageFamilies, PushGiftKindsDispatchAndTheDailyKindReadsNothingMore) {
    struct Case {
        const char* kind;
        std::int32_t typeId;
        const char* bytes;
        std::function<void(const cfg::PushGiftType&)> check;
    };
    // Integers of 128 and more take extra bytes, marked by the top bits of the first: 81 2C is
    // 0x012C = 300, and C1 86 BB is 0x0186BB = 100027. The daily kind has an id and no fields.
    const std::vector<Case> cases = {
        {"PushGiftFuBenDiff", 428325623, "F0 19 87 BA F7  03 02",
         [](const cfg::PushGiftType& t) {
             const auto& k = dynamic_cast<const cfg::PushGiftFuBenDiff&>(t);
             EXPECT_EQ(k.DungeonID, 3);
             EXPECT_EQ(k.Diff, 2);
         }},
        {"PushGiftProp", -1555229171, "F0 A3 4D 16 0D  C1 86 BB",
         [](const cfg::PushGiftType& t) {
             EXPECT_EQ(dynamic_cast<const cfg::PushGiftProp&>(t).ItemId, 100027);
         }},
        {"PushGiftEliteChapter", -1077458204, "F0 BF C7 4A E4  04",
         [](const cfg::PushGiftType& t) {
             EXPECT_EQ(dynamic_cast<const cfg::PushGiftEliteChapter&>(t).ChapterId, 4);
         }},
        {"PushGiftDaily", -979058513, "F0 C5 A4 C0 AF",
         [](const cfg::PushGiftType& t) { EXPECT_NE(dynamic_cast<const cfg::PushGiftDaily*>(&t), nullptr); }},
        {"PushGiftEquip", -977646906, "F0 C5 BA 4A C6  04 05",
         [](const cfg::PushGiftType& t) {
             const auto& k = dynamic_cast<const cfg::PushGiftEquip&>(t);
             EXPECT_EQ(k.TypeQuality, cfg::TypeQuality::UR);
             EXPECT_EQ(k.StarNum, 5);
         }},
        {"PushGiftChapter", -971763357, "F0 C6 14 11 63  0C",
         [](const cfg::PushGiftType& t) {
             EXPECT_EQ(dynamic_cast<const cfg::PushGiftChapter&>(t).ChapterId, 12);
         }},
        {"PushGiftTower", -963851873, "F0 C6 8C C9 9F  81 2C",
         [](const cfg::PushGiftType& t) {
             EXPECT_EQ(dynamic_cast<const cfg::PushGiftTower&>(t).Hierarchy, 300);
         }},
        {"PushGiftMystery", -183237035, "F0 F5 14 06 55  07",
         [](const cfg::PushGiftType& t) {
             EXPECT_EQ(dynamic_cast<const cfg::PushGiftMystery&>(t).Hierarchy, 7);
         }},
        {"PushGiftVeinLevel", -61172890, "F0 FC 5A 93 66  09",
         [](const cfg::PushGiftType& t) {
             EXPECT_EQ(dynamic_cast<const cfg::PushGiftVeinLevel&>(t).Level, 9);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        // Id 1 and six texts, the kind, GiftLevel 42, two counts, two texts,
        // Duration 3600, RewardData [{8, 2}]
        const cfg::Bytes block = Hex("01 01" + Zeros(6) + c.bytes + " 2A 00 00 00 00 8E 10 01 08 02");
        const auto gifts = ReadAll<cfg::PushGift>(block);
        const cfg::PushGiftCfg& gift = gifts->Get(1);
        ASSERT_NE(gift.PushType, nullptr);
        EXPECT_EQ(gift.PushType->GetTypeId(), c.typeId);
        c.check(*gift.PushType);
        EXPECT_EQ(gift.GiftLevel, 42);
        EXPECT_EQ(gift.Duration, 3600);
        // Find returns a pointer to the index's stored row pointer, hence the two levels, and null
        // when the key is absent.
        const cfg::PushGiftRewardData* const* reward = gift.RewardData_Index.Find(8);
        ASSERT_NE(reward, nullptr);
        EXPECT_EQ((*reward)->ChapterId, 2);
        EXPECT_EQ(Rewrite(*gifts), block);
    }
    // 7 is none of the kinds' ids, so the load has to fail at the kind. The zeros behind it supply
    // bytes for the remaining fields, so the block isn't simply cut short.
    EXPECT_THROW(ReadAll<cfg::PushGift>(Hex("01 01" + Zeros(6) + "07" + Zeros(8))), cfg::TableFormatError);
}

// A schedule field typed with the base carries the kind's id; the rebate
// window, typed with WorldDay itself, carries its six ints only.
TEST(StageFamilies, ScheduleKindsReadThroughTheBaseAndWorldDayDirectly) {
    // The two rows mix the kinds: row 50 starts with Forever and ends with StartDay, row 51 starts
    // with WorldDay and ends with Forever. As Forever carries no fields, Duration or the next time
    // field must follow its id at once.
    const cfg::Bytes activities =
        Hex("02"
            "32 01 61 05 00 02 02"                 // ID 50, "a", LuckyDraw, Stage, sort 2, group 2
            "F0 CE 65 C7 4C"                       // StartTime Forever
            "F0 30 F4 FA 95 01 0C 1E 00"           // OverTime StartDay day 1, 12:30:00
            "00 0A 01"                             // Duration, OpenCondition 10, IsIOSCheck
            "33 00 03 00 00 01"                    // ID 51, "", AccruedRecharge, Stage, sort, group 1
            "F0 E4 A1 15 65 87 EA 0C 1F 17 3B 3B"  // StartTime WorldDay 2026-12-31 23:59:59
            "F0 CE 65 C7 4C"                       // OverTime Forever
            "00 00 00");
    const auto schedule = ReadAll<cfg::OperationActivity>(activities);

    const cfg::OperationActivityCfg& lucky = schedule->Get(50);
    EXPECT_EQ(lucky.ActivityType, cfg::OperationActivityType::LuckyDraw);
    EXPECT_EQ(lucky.StartTime->GetTypeId(), -832190644);
    // OverTime is held through the base, so only the cast gives access to the day and time. 30 F4
    // FA 95 is the id 821361301.
    const auto& start = dynamic_cast<const cfg::ActivityOpenType::StartDay&>(*lucky.OverTime);
    EXPECT_EQ(start.GetTypeId(), 821361301);
    EXPECT_EQ(start.Day, 1);
    EXPECT_EQ(start.Hour, 12);
    EXPECT_EQ(start.Minute, 30);
    EXPECT_EQ(lucky.OpenCondition, 10);
    EXPECT_TRUE(lucky.IsIOSCheck);

    const cfg::OperationActivityCfg& accrued = schedule->Get(51);
    const auto& world = dynamic_cast<const cfg::ActivityOpenType::WorldDay&>(*accrued.StartTime);
    EXPECT_EQ(world.GetTypeId(), -459205275);
    EXPECT_EQ(world.Year, 2026);
    EXPECT_EQ(world.Second, 59);
    EXPECT_NE(dynamic_cast<const cfg::ActivityOpenType::Forever*>(accrued.OverTime.get()), nullptr);
    EXPECT_FALSE(accrued.IsIOSCheck);
    EXPECT_EQ(Rewrite(*schedule), activities);

    // ID 1, 2026-01-01 00:00:00 to 2026-01-07 23:59:59, claimable
    const cfg::Bytes rebates = Hex("01 01  87 EA 01 01 00 00 00  87 EA 01 07 17 3B 3B  01");
    const auto windows = ReadAll<cfg::RechargeRebates>(rebates);
    const cfg::RechargeRebatesCfg& window = windows->Get(1);
    EXPECT_EQ(window.StartTime.Year, 2026);
    EXPECT_EQ(window.StartTime.Month, 1);
    EXPECT_EQ(window.EndTime.Day, 7);
    EXPECT_EQ(window.EndTime.Hour, 23);
    EXPECT_TRUE(window.IsCanReceive);
    EXPECT_EQ(Rewrite(*windows), rebates);
}
