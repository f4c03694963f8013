// From login to a punch, the client's own vein system against the play
// server: the login's vein state, the day's free gift, a punch paid from the
// bag and its vein dressed, each reply applied by the client's model.
#include <gtest/gtest.h>

#include "App/Runtime/Growth/Veins/VeinModel.h"
#include "App/Runtime/Growth/Veins/VeinSystem.h"
#include "Oru/Core/Architecture/Architecture.h"
#include "tests/Runtime/Progression/ProgressionFixture.h"
#include "tools/playserver/PlayerStore.h"

namespace App::Runtime::Test {
namespace {

// The shipped design data's punch medicine and its free daily gift.
constexpr std::int32_t kMedicine = 41600, kFreeGift = 41600;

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
    bool attack = false;
    for (const auto& [type, value] : veins->GetAllVeinAttrValue())
        attack = attack || (type == cfg::Role::AttrType::Attack && value > 50);
    EXPECT_TRUE(attack) << "the dressed vein's attack on top of the realm's";
}

}  // namespace
}  // namespace App::Runtime::Test
