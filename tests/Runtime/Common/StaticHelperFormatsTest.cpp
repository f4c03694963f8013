/*
 * Checks the text, colour, unlock and widget helpers of StaticHelper against fixed expected
 * results. The formatting tests are tables of input and expected output and need no engine. The
 * unlock tests run on an engine fixture that installs a small lock table and registers one fake
 * progress object, whose fields each case sets before calling the helpers. The widget tests build
 * real objects and look at their state after each call.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "App/Config/ConfigManager.h"
#include "App/Runtime/Common/ConstantField.h"
#include "App/Runtime/Common/GameArchitecture.h"
#include "App/Runtime/Common/Queries/ProgressionQueries.h"
#include "App/Runtime/Common/StaticHelper.h"
#include "Vell/Core/GameObject.h"
#include "Vell/UI/Selectable.h"
#include "tests/Config/TableLoaders.h"
#include "tests/Support/EngineTest.h"

namespace App::Runtime::Test {
namespace {

using Common::StaticHelper;

// A larger unit starts only above its boundary: 10000 stays plain and 10001 becomes 1万, just as
// 100000000 is still 10000万. By default the value is cut to hundredths, then rounded to tenths:
// 15550 gives 1.55 and so 1.6万, while 12349 gives 1.23 and so 1.2万. Trailing zeros go, so 19950
// reads 2万.
TEST(RuntimeCommonFormats, LongFormatShortensWithChineseUnitsAndRoundsOnlyOnTheHundredths) {
    struct Case {
        std::int64_t num;
        bool ignorePoint;
        bool twoDecimals;
        const char* want;
    };
    // ignorePoint drops the fraction after the rounding to tenths: 19950 goes 1.99, 2.0, 2, but
    // 18950 goes 1.89, 1.9, 1. twoDecimals cuts without rounding, so 129999 stays 12.99万. With
    // both flags set, ignorePoint wins.
    const Case cases[] = {
        {-12345, false, false, "-12345"},
        {0, false, false, "0"},
        {10000, false, false, "10000"},
        {10001, false, false, "1万"},
        {12345, false, false, "1.2万"},
        {15550, false, false, "1.6万"},
        {19950, false, false, "2万"},
        {12999, false, false, "1.3万"},
        {12349, false, false, "1.2万"},  // digits below the hundredths never round
        {19950, true, false, "2万"},
        {18950, true, false, "1万"},
        {123456, true, false, "12万"},
        {100000000, false, false, "10000万"},
        {100000001, false, false, "1亿"},
        {1000000000, false, false, "10亿"},
        {1000000000000LL, false, false, "10000亿"},
        {1000000000001LL, false, false, "1万亿"},
        {10000000000000000LL, false, false, "10000万亿"},
        {20000000000000000LL, false, false, "2亿亿"},
        {9223372036854775807LL, false, false, "922.3亿亿"},
        {123456, false, true, "12.34万"},
        {10500, false, true, "1.05万"},
        {120000, false, true, "12万"},
        {129999, false, true, "12.99万"},
        {123456, true, true, "12万"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(StaticHelper::LongFormat(c.num, c.ignorePoint, c.twoDecimals), c.want)
            << c.num << " ignorePoint=" << c.ignorePoint << " two=" << c.twoDecimals;
}

TEST(RuntimeCommonFormats, NumberToChineseReadsDigitsWithOneZeroWordAndTenThousands) {
    struct Case {
        std::int32_t num;
        const char* want;
    };
    // Zero gives an empty string, not a digit word. A leading ten drops its 一 (15 is 十五), yet 110
    // keeps it. The part below ten thousand is read as a number of its own, so 10015 ends in 十五
    // after the 零, and 101000 gets no 零 because its thousands digit is filled. Negative and too
    // large numbers give the out-of-range text.
    const Case cases[] = {
        {0, ""},
        {7, "七"},
        {10, "十"},
        {15, "十五"},
        {20, "二十"},
        {25, "二十五"},
        {105, "一百零五"},
        {110, "一百一十"},
        {1001, "一千零一"},
        {1010, "一千零一十"},
        {9999, "九千九百九十九"},
        {10005, "一万零五"},
        {10015, "一万零十五"},
        {12345, "一万二千三百四十五"},
        {101000, "十万一千"},
        {99999999, "九千九百九十九万九千九百九十九"},
        {123456789, "超出范围！"},
        {-3, "超出范围！"},
    };
    for (const Case& c : cases) EXPECT_EQ(StaticHelper::NumberToChinese(c.num), c.want) << c.num;
}

TEST(RuntimeCommonFormats, SecondsToCDPadsEachFieldAndCountsDaysFromOneDay) {
    struct Case {
        std::int64_t seconds;
        const char* end;
        const char* want;
    };
    // The day field appears from 86400 seconds on and is not padded; the suffix follows the
    // seconds directly. For 1000000, 11 days take 950400, and the remaining 49600 is 13 h, 46 min
    // and 40 s.
    const Case cases[] = {
        {0, "", "00:00:00"},        {3661, "", "01:01:01"},     {86399, "后结束", "23:59:59后结束"},
        {86400, "", "1天00:00:00"}, {90061, "", "1天01:01:01"}, {1000000, "", "11天13:46:40"},
    };
    for (const Case& c : cases) EXPECT_EQ(StaticHelper::SecondsToCD(c.seconds, c.end), c.want) << c.seconds;
}

TEST(RuntimeCommonFormats, NumberToDecimalRoundsHalvesAwayFromZero) {
    EXPECT_FLOAT_EQ(StaticHelper::NumberToDecimal(2.5f, 0), 3.0f);
    EXPECT_FLOAT_EQ(StaticHelper::NumberToDecimal(-2.5f, 0), -3.0f);
    EXPECT_FLOAT_EQ(StaticHelper::NumberToDecimal(1.25f, 1), 1.3f);
    EXPECT_FLOAT_EQ(StaticHelper::NumberToDecimal(3.14159f, 2), 3.14f);
}

TEST(RuntimeCommonFormats, QualityColoursFollowTheTableAndDifferOutsideIt) {
    struct Case {
        int quality;
        const char* text;
        Vell::Color colour;
    };
    // Scales byte channels to the 0 to 1 range, with full alpha.
    const auto rgb = [](int r, int g, int b) {
        return Vell::Color(r / 255.0f, g / 255.0f, b / 255.0f, 1.0f);
    };
    const Case cases[] = {
        {0, "7FDA40", rgb(0x7F, 0xDA, 0x40)},
        {1, "3A96FF", rgb(0x3A, 0x96, 0xFF)},
        {2, "C639EF", rgb(0xC6, 0x39, 0xEF)},
        {3, "FF8B2D", rgb(0xFF, 0x8B, 0x2D)},
        {4, "E53734", rgb(0xE5, 0x37, 0x34)},
        {7, "E53734", rgb(0xE5, 0x37, 0x34)},
        {12, "E53734", rgb(0xE5, 0x37, 0x34)},
        // Outside the table the text keeps the red while the colour is white.
        {13, "E53734", Vell::Color(1, 1, 1, 1)},
        {-1, "E53734", Vell::Color(1, 1, 1, 1)},
    };
    for (const Case& c : cases) {
        const auto q = static_cast<cfg::TypeQuality>(c.quality);
        EXPECT_EQ(StaticHelper::GetColorStrByQuality(q), c.text) << c.quality;
        const Vell::Color got = StaticHelper::GetColorByQuality(q);
        // The tolerance is below one byte step (1/255 is about 0.0039), so a channel that is off
        // by one still fails. Alpha is not compared.
        EXPECT_NEAR(got.r, c.colour.r, 1e-3) << c.quality;
        EXPECT_NEAR(got.g, c.colour.g, 1e-3) << c.quality;
        EXPECT_NEAR(got.b, c.colour.b, 1e-3) << c.quality;
    }
}

// Stands in for both progress interfaces at once. Tests write the two fields directly, and the
// next query sees the new values.
class Progress final : public Common::IChapterQueries, public Common::IPlayerQueries {
public:
    std::int32_t PassHighestChapter() const override { return highest; }
    std::int32_t PassingChapter() const override { return highest + 1; }
    std::int32_t LoginCount() const override { return logins; }
    bool ADIsCostItem() const override { return false; }
    // Answers at once, before returning, and always with a refusal.
    void WatchADCostItem(std::function<void(bool)> done) override { done(false); }
    int highest = 0;
    int logins = 0;
};

class UnlockTest : public Vell::Test::EngineTest {
protected:
    // The base set-up runs first, then the tables and queries are put in place. Both interfaces
    // get the same object, so a case can change chapter and logins through one pointer.
    void SetUp() override {
        EngineTest::SetUp();
        InstallLocks();
        GameArchitecture& game = GameArchitecture::Interface();
        game.RegisterUtility<Common::IChapterQueries>(progress);
        game.RegisterUtility<Common::IPlayerQueries>(progress);
    }
    // Static and independent of the progress object, so a test can install the rows again without
    // registering any queries. The rows are written out and loaded back through the table loader,
    // then replace the global tables.
    static void InstallLocks() {
        std::vector<cfg::Chapter::MainViewLockBtnCfg> rows(3);
        rows[0].ID = Common::ConstantField::UnlockShop;
        rows[0].UnlockYear = 5;
        // Zero days means that no login count opens this row.
        rows[0].UnlockDay = 0;
        rows[1].ID = Common::ConstantField::UnlockPet;
        rows[1].UnlockYear = 10;
        rows[1].UnlockDay = 3;
        rows[2].ID = Common::ConstantField::UnlockArena;
        // Chapter zero is met from the start, even with no progress at all.
        rows[2].UnlockYear = 0;
        auto tables = std::make_shared<cfg::Tables>();
        tables->Load(ConfigTest::LoaderOf({{"chapter_mainviewlockbtn", cfg::WriteTable(rows)}}));
        Oru::App::Config::ConfigManager::SetTables(tables);
    }
    std::shared_ptr<Progress> progress = std::make_shared<Progress>();
};

TEST_F(UnlockTest, AFunctionOpensByChapterOrByLoginDaysWhenTheRowAllowsDays) {
    struct Case {
        int id;
        int highest;
        int logins;
        bool unlocked;
        int chapter;
    };
    // Either condition is enough. The pet row needs chapter 10 or 3 login days: 9 with 2 stays
    // shut, 9 with 3 opens, and 10 with 0 opens by chapter alone. The required chapter is reported
    // whether or not the function is open.
    const Case cases[] = {
        {Common::ConstantField::UnlockShop, 4, 99, false, 5},  // no day rule: logins never open it
        {Common::ConstantField::UnlockShop, 5, 0, true, 5},
        {Common::ConstantField::UnlockPet, 9, 2, false, 10},
        {Common::ConstantField::UnlockPet, 9, 3, true, 10},
        {Common::ConstantField::UnlockPet, 10, 0, true, 10},
        {Common::ConstantField::UnlockArena, 0, 0, true, 0},
        {99, 100, 100, false, -1},  // no row
    };
    for (const Case& c : cases) {
        progress->highest = c.highest;
        progress->logins = c.logins;
        EXPECT_EQ(StaticHelper::IsUnlockFunction(c.id), c.unlocked) << c.id << " at " << c.highest;
        const auto [unlocked, chapter] = StaticHelper::IsUnlockFunctionAndUnChapter(c.id);
        EXPECT_EQ(unlocked, c.unlocked);
        EXPECT_EQ(chapter, c.chapter);
        const auto [same, row] = StaticHelper::IsUnlockFunctionAndUnChapterCfg(c.id);
        EXPECT_EQ(same, c.unlocked);
        // A null row must go together with chapter -1, which marks an id that has no row.
        EXPECT_EQ(row == nullptr, c.chapter == -1);
    }
}

TEST_F(UnlockTest, WithoutTheProgressFeaturesOnlyAChapterZeroRowIsOpen) {
    // Starts over without the registrations made by the fixture. Calling the base SetUp, not the
    // one of UnlockTest, keeps the progress queries out; the lock rows must then be installed
    // again.
    Vell::Engine::ResetForTest();
    EngineTest::SetUp();
    InstallLocks();
    EXPECT_TRUE(StaticHelper::IsUnlockFunction(Common::ConstantField::UnlockArena));
    EXPECT_FALSE(StaticHelper::IsUnlockFunction(Common::ConstantField::UnlockShop));
    EXPECT_FALSE(StaticHelper::IsUnlockFunction(Common::ConstantField::UnlockPet)) << "days need the player";
}

class WidgetHelpersTest : public Vell::Test::EngineTest {};

TEST_F(WidgetHelpersTest, ButtonsKeepOneActionAndChildListsShowExactlyTheCount) {
    auto go = Vell::GameObject::Create("Btn");
    auto button = go->AddComponent<Vell::Button>();
    std::vector<int> clicks;
    // Each call replaces the action before it, so one click records only 2, not 0, 1, 2. The index
    // is captured by value because the loop variable is gone by the time the button is invoked.
    for (int i = 0; i < 3; ++i) StaticHelper::BtnAddlistener(button, [&clicks, i] { clicks.push_back(i); });
    button->onClick.Invoke();
    EXPECT_EQ(clicks, std::vector<int>{2});
    StaticHelper::BtnAddlistener(Vell::Ref<Vell::Button>(), [] {});  // absent: nothing

    auto parent = Vell::GameObject::Create("List");
    Vell::GameObject::Create("Cell")->transform()->SetParent(parent->transform(), false);
    // Counts direct children by their own active flag, so hidden cells still show up in childCount
    // but not here.
    const auto active = [&] {
        int n = 0;
        for (int i = 0; i < parent->transform()->childCount(); ++i)
            n += parent->transform()->GetChild(i)->gameObject()->activeSelf() ? 1 : 0;
        return n;
    };
    // The single existing cell serves as the pattern: three more are added to reach four.
    StaticHelper::SetTranChild(parent->transform(), 4);
    EXPECT_EQ(parent->transform()->childCount(), 4);
    EXPECT_EQ(active(), 4);
    // Shrinking hides cells instead of removing them, so the child count stays at 4 while only 2
    // are active.
    StaticHelper::SetTranChild(parent->transform(), 2);
    EXPECT_EQ(parent->transform()->childCount(), 4) << "surplus cells stay";
    EXPECT_EQ(active(), 2);
    StaticHelper::SetTranChild(parent->transform(), 0);
    EXPECT_EQ(active(), 0);
    // With no first child there is nothing to copy, so asking for three cells leaves the parent
    // empty.
    auto empty = Vell::GameObject::Create("Empty");
    StaticHelper::SetTranChild(empty->transform(), 3);
    EXPECT_EQ(empty->transform()->childCount(), 0);
}

}  // namespace
}  // namespace App::Runtime::Test
