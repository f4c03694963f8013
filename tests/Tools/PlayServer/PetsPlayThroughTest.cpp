// From login to a pet's level-up, the client's own pet system against the
// play server: the login's pet records (copies from the bag), the level-up
// request and its reply applied to the pet and the bag.
#include <gtest/gtest.h>

#include "App/Runtime/Growth/Pets/PetModel.h"
#include "App/Runtime/Growth/Pets/PetSystem.h"
#include "App/Runtime/Growth/Wings/WingModel.h"
#include "App/Runtime/Growth/Wings/WingSystem.h"
#include "Oru/Core/Architecture/Architecture.h"
#include "tests/Runtime/Progression/ProgressionFixture.h"
#include "tools/playserver/PlayerStore.h"

namespace App::Runtime::Test {
namespace {

constexpr std::int32_t kGold = 100001, kFox = 3001;

class PetsArchitecture : public Oru::Core::Architecture::Architecture<PetsArchitecture> {
protected:
    void Init() override {
        auto wings = std::make_shared<Growth::WingModel>();
        auto pets = std::make_shared<Growth::PetModel>();
        RegisterModel(wings);
        RegisterModel(pets);
        RegisterUtility<Common::IHighestWingQueries>(wings);
        RegisterUtility<Common::IPetCountQueries>(pets);
        RegisterSystem(std::make_shared<Growth::WingSystem>());
        RegisterSystem(std::make_shared<Growth::PetSystem>());
    }
};

class PetsPlayThrough : public Progression::Test::ProgressionFixture {};

TEST_F(PetsPlayThrough, APlayerWithTwoCopiesLevelsTheFoxAndSetsItToFight) {
    // Two copies: the pet and the one its first level costs.
    prepare = [](PlayServer::PlayerStore& store, std::int64_t userId) {
        store.Grant(userId, {{kFox, 2}, {kGold, 250}});
    };
    Login();
    ASSERT_TRUE(Answered());
    PetsArchitecture::Interface();
    PetsArchitecture::MakeSureArchitecture();
    auto& arch = PetsArchitecture::Interface();
    auto* pets = arch.GetSystem<Growth::PetSystem>();
    auto* model = arch.GetModel<Growth::PetModel>();
    ASSERT_NE(pets, nullptr);
    Growth::PetData* fox = model->GetPetData(kFox);
    ASSERT_NE(fox, nullptr);
    EXPECT_EQ(fox->Count, 2);
    EXPECT_EQ(fox->Level, 1);
    EXPECT_EQ(model->OwnPetCount, 1);
    ASSERT_TRUE(pets->IsPetLevelUp(kFox));

    pets->PetLevelUp(kFox);
    ASSERT_TRUE(Until([&] { return fox->Level == 2; }));
    ASSERT_TRUE(Answered());
    EXPECT_EQ(fox->Count, 1);
    EXPECT_EQ(Count(kFox), 1);
    EXPECT_EQ(Count(kGold), 50);
    // The last copy is the pet: the next level is not offered.
    EXPECT_FALSE(pets->IsPetLevelUp(kFox));

    pets->SetBattlePet(kFox);
    ASSERT_TRUE(Until([&] { return model->BattlePet == fox; }));
    EXPECT_TRUE(fox->IsBattle);
}

}  // namespace
}  // namespace App::Runtime::Test
