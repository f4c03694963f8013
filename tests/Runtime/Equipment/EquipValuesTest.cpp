#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "App/Config/ConfigManager.h"
#include "App/Config/Gen/TableClasses.h"
#include "App/Config/TableWriter.h"
#include "App/Runtime/Equipment/EquipSystem.h"
#include "App/Runtime/Equipment/EquipValues.h"
#include "tests/Config/TableLoaders.h"

namespace App::Runtime::Equipment::Test {
namespace {

// A float with no 64-bit integer converts to the smallest one instead of the
// undefined behaviour of a plain cast; every other value truncates toward zero.
TEST(EquipValuesTest, ConversionToAnIntegerTruncatesAndSaturatesWhatHasNoInteger) {
    constexpr std::int64_t kMin = std::numeric_limits<std::int64_t>::min();
    const struct {
        float in;
        std::int64_t out;
    } cases[] = {{61.7f, 61},
                 {-2.9f, -2},
                 {16777217.0f, 16777216},
                 {std::numeric_limits<float>::infinity(), kMin},
                 {-std::numeric_limits<float>::infinity(), kMin},
                 {std::nanf(""), kMin},
                 {1e30f, kMin},
                 {-9.2233715e18f, -9223371487098961920}};
    for (const auto& c : cases) {
        EXPECT_EQ(ToInt64(c.in), c.out) << c.in;
        EXPECT_EQ(ToInt64(static_cast<double>(c.in)), c.out) << c.in;
    }
}

}  // namespace
}  // namespace App::Runtime::Equipment::Test

namespace App::Runtime::Equipment::Test {
namespace {

// Design data without a level count per quality: the forge formulas read every
// piece as at the start of its quality instead of dividing by zero.
TEST(EquipValuesTest, WithoutALevelCountEveryPieceReadsAsAtTheStartOfItsQuality) {
    std::vector<cfg::Equip::EquipItemCfg> rows(1);
    rows[0].ID = 11;
    rows[0].Step = 1;
    rows[0].Quality = cfg::TypeQuality::SR;
    rows[0].MainAttrType = cfg::Role::AttrType::Attack;
    std::vector<cfg::Equip::EquipBaseValueCfg> base(1);
    base[0].EquipStep = 1;
    base[0].PurpleBaseAttackValue = 2300;
    base[0].OrangeBaseAttackValue = 3400;
    auto tables = std::make_shared<cfg::Tables>();
    tables->Load(ConfigTest::LoaderOf({{cfg::Equip::Equips::kBlockName, cfg::WriteTable(rows)},
                                       {cfg::Equip::EquipBaseValue::kBlockName, cfg::WriteTable(base)}}));
    Oru::App::Config::ConfigManager::SetTables(tables);
    EquipItemData piece;
    piece.Cid = 11;
    piece.Level = 7;
    EXPECT_EQ(piece.GetMainAttrValue(), 2300);
    EXPECT_EQ(piece.GetNextMainAttrValue(), 2300);
    EXPECT_EQ(piece.GetSecondaryAttrValue(cfg::Role::AttrType::Attack), 0.0f);
    EXPECT_EQ(EquipSystem::GetEquipEnhanceProcess(piece), 0);
    EXPECT_EQ(EquipSystem::GetQualityStepName(piece).first, "凡品");
    Oru::App::Config::ConfigManager::SetTables(nullptr);
}

}  // namespace
}  // namespace App::Runtime::Equipment::Test
