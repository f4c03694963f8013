// From login to a punch, the client's own vein system against the play
// server: the login's vein state, the day's free gift, a punch paid from the
// bag and its vein dressed, each reply applied by the client's model.
#include <gmock/gmock.h>

#include <algorithm>

#include "App/Runtime/Growth/Veins/VeinModel.h"
#include "App/Runtime/Growth/Veins/VeinSystem.h"
#include "Oru/Core/Architecture/Architecture.h"
#include "tests/Runtime/Progression/ProgressionFixture.h"
#include "tools/playserver/PlayerStore.h"

namespace App::Runtime::Test {
namespace {

// The shipped design data's punch medicine and its free daily gift.
constexpr std::int32_t kMedicine = 100021, kFreeGift = 41600;

class VeinsArchitecture : public Oru::Core::Architecture::Architecture<VeinsArchitecture> {
protected:
    void Init() override {
        RegisterModel(std::make_shared<Growth::VeinModel>());
        RegisterSystem(std::make_shared<Growth::VeinSystem>());
    }
};

class VeinsPlayThrough : public Progression::Test::ProgressionFixture {};

TEST_F(VeinsPlayThrough, ANewPlayerTakesTheFreeGiftPunchesAVeinAndDressesIt) {
    Login();
    ASSERT_TRUE(Answered());
    VeinsArchitecture::Interface();
    VeinsArchitecture::MakeSureArchitecture();
    auto& arch = VeinsArchitecture::Interface();
    auto* veins = arch.GetSystem<Growth::VeinSystem>();
    auto* model = arch.GetModel<Growth::VeinModel>();
    ASSERT_NE(veins, nullptr);
    EXPECT_EQ(model->VeinLevel, 1);
    EXPECT_EQ(model->PubicRegionLevel, 1);
    EXPECT_EQ(model->RealmLevel, 1);
    EXPECT_TRUE(model->DressedVein.empty());
    // The login counted today, so the first tick asks no day change.
    EXPECT_EQ(model->LastLoginTime, static_cast<double>(now.load()));

    // Nothing to pay with yet: the punch is refused on the client.
    EXPECT_FALSE(veins->PunchHole(false));
    veins->BuyGift(kFreeGift);
    ASSERT_TRUE(Until([&] { return model->GetGiftBoughtNum(kFreeGift) == 1; }));
    ASSERT_TRUE(Answered());
    EXPECT_EQ(Count(kMedicine), 10);

    ASSERT_TRUE(veins->PunchHole(false));
    ASSERT_TRUE(Until([&] { return model->AdditionalVein != nullptr; }));
    ASSERT_TRUE(Answered());
    EXPECT_EQ(Count(kMedicine), 9);
    EXPECT_EQ(model->CurPunchHoleCount, 1);
    EXPECT_EQ(model->VeinExp, 5);
    ASSERT_NE(model->AdditionalVein->Cfg, nullptr);
    const cfg::VeinType slot = model->AdditionalVein->Cfg->VeinType;
    const std::int64_t uid = model->AdditionalVein->OnlyId;
    // A manual punch keeps its vein until the player chooses.
    EXPECT_FALSE(veins->PunchHole(false));

    veins->DressVein();
    ASSERT_TRUE(Until([&] { return model->GetVeinDataByType(slot) != nullptr; }));
    EXPECT_EQ(model->GetVeinDataByType(slot)->OnlyId, uid);
    EXPECT_EQ(model->AdditionalVein, nullptr);
    // The realm adds percentages only, so the flat attack is the dressed vein's own line.
    const auto& lines = model->GetVeinDataByType(slot)->MainAttr;
    const auto line = std::find_if(lines.begin(), lines.end(), [](const Growth::VeinAttrData& a) {
        return a.Type == static_cast<std::int32_t>(cfg::Role::AttrType::Attack);
    });
    ASSERT_NE(line, lines.end());
    EXPECT_GT(line->Value, 0);
    EXPECT_THAT(
        veins->GetAllVeinAttrValue(),
        ::testing::Contains(std::pair{cfg::Role::AttrType::Attack, static_cast<double>(line->Value)}));
}

}  // namespace
}  // namespace App::Runtime::Test
