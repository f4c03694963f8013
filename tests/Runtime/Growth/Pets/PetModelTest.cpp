/*
 * Checks the pet model on its own, without requests or replies. HoldPets loads a start state that
 * replaces what was held, UpdatePetDatas and UpdatePetData then change single pets in place, and
 * SetBattlePet moves the battle flag. The owned count, the battle pet and the unlocked talents are
 * all derived from those records, so the tests read them after each step.
 */
#include <gmock/gmock.h>

#include "tests/Runtime/Growth/GrowthFixture.h"

namespace App::Runtime::Growth::Test {
namespace {

using ::testing::ElementsAre;

class PetModelTest : public GrowthTest {};

TEST_F(PetModelTest, StartStateHoldsEveryPetOfTheTableFromItsFirstRecord) {
    HoldPets({Pet(1, 3, 2, true), Pet(1, 5, 9), Pet(987654, 4, 4), Pet(2, 0, 0)});
    ASSERT_EQ(petModel->GetAllPetDatas().size(), 3u);
    const PetData* fox = petModel->GetPetData(1);
    EXPECT_EQ(fox->Level, 3);
    // Of the two records for pet 1 the first wins: level 3 with 2 copies, not level 5 with 9.
    EXPECT_EQ(fox->Count, 2);
    EXPECT_TRUE(fox->IsBattle);
    EXPECT_EQ(petModel->BattlePet, fox);
    // Talent 11 opens at level 2 and talent 12 at level 3, so level 3 holds both; talent 13 waits
    // for level 5.
    EXPECT_THAT(fox->UnlockSkillID, ElementsAre(11, 12));
    EXPECT_FALSE(petModel->GetPetData(2)->IsUnLock());
    EXPECT_EQ(petModel->GetPetData(3)->Level, 0);
    EXPECT_EQ(petModel->GetPetData(987654), nullptr);
    // Pet 2 came with zero copies and pet 3 without a record, so only pet 1 counts as owned.
    EXPECT_EQ(petModel->OwnPetCount, 1);
    EXPECT_EQ(petModel->PetMaxLevel, kMaxLevel);
    EXPECT_EQ(petModel->BattlePetCid(), 1);

    // A later start state (another login) counts afresh and forgets the battle pet.
    HoldPets({Pet(2, 1, 1)});
    EXPECT_EQ(petModel->OwnPetCount, 1);
    EXPECT_EQ(petModel->BattlePet, nullptr);
    EXPECT_EQ(petModel->BattlePetCid(), std::nullopt);

    // The flag decides, owned or not; of several, the last in table order.
    HoldPets({Pet(3, 0, 0, true), Pet(2, 1, 1, true)});
    EXPECT_EQ(petModel->BattlePetCid(), 3);
    EXPECT_FALSE(petModel->GetPetData(3)->IsUnLock());
}

TEST_F(PetModelTest, UpdatesCountANewPetOnceAndUnlockTalentsInListOrder) {
    HoldPets({Pet(1, 0, 1, true)});
    ::Server::GetAllPetDataResponse r;
    *r.add_petinfodata() = Pet(2, 0, 2);
    *r.add_petinfodata() = Pet(1, 5, 3);
    *r.add_petinfodata() = Pet(3, 1, 1, true);
    *r.add_petinfodata() = Pet(987654, 1, 1);
    petModel->UpdatePetDatas(&r.petinfodata());
    // Pet 1 was owned before; pets 2 and 3 are new and the unknown id adds nothing, which makes 3.
    // Applying the same list again finds them owned and leaves the count alone.
    EXPECT_EQ(petModel->OwnPetCount, 3);
    petModel->UpdatePetDatas(&r.petinfodata());
    EXPECT_EQ(petModel->OwnPetCount, 3);
    EXPECT_THAT(petModel->GetPetData(1)->UnlockSkillID, ElementsAre(11, 12, 13));
    // The record's flag is copied, but only the battle-pet reply moves the battle pet.
    EXPECT_TRUE(petModel->GetPetData(3)->IsBattle);
    EXPECT_EQ(petModel->BattlePetCid(), 1);
    // Talents stay once unlocked.
    const ::App::PetInfoData down = Pet(1, 0, 3);
    // Back at level 0, where a fresh start state would unlock no talent.
    petModel->UpdatePetData(&down);
    EXPECT_THAT(petModel->GetPetData(1)->UnlockSkillID, ElementsAre(11, 12, 13));
}

TEST_F(PetModelTest, LevelTablesAnswerByLevelAndQuality) {
    struct Case {
        const char* name;
        std::int32_t level;
        TypeQuality quality;
        std::pair<std::int64_t, std::int64_t> attr;
        std::pair<std::int32_t, std::int64_t> cost;
    };
    // The attacks found here are 100 x (level + 1) x a quality factor, 1 for R and 4 for UR:
    // orange at 2 gives 100 x 3 x 4 = 1200, with ten times that as HP. A missing cost row or
    // quality column answers 999999 for copies and gold, while a level outside the table answers
    // zeros.
    const Case cases[] = {
        {"green at 0", 0, TypeQuality::R, {100, 1000}, {1, 100}},
        {"orange at 2", 2, TypeQuality::UR, {1200, 12000}, {1, 1200}},
        {"the top has attributes but no cost row",
         kMaxLevel,
         TypeQuality::SR,
         {1200, 12000},
         {999999, 999999}},
        {"a quality without a column", 1, TypeQuality::N, {0, 0}, {999999, 999999}},
        {"below 0", -1, TypeQuality::R, {0, 0}, {0, 0}},
        {"above the top", kMaxLevel + 1, TypeQuality::R, {0, 0}, {0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(petModel->GetPetLevelUpAttrCfg(c.level, c.quality), c.attr);
        EXPECT_EQ(petModel->GetPetLevelUpCostCfg(c.level, c.quality), c.cost);
    }
}

TEST_F(PetModelTest, TheBattlePetMovesOnlyToAnotherOwnedPet) {
    HoldPets({Pet(1, 1, 1, true), Pet(2, 1, 1)});
    petModel->SetBattlePet(3);  // not owned
    petModel->SetBattlePet(99);
    EXPECT_EQ(petModel->BattlePetCid(), 1);
    petModel->SetBattlePet(2);
    EXPECT_EQ(petModel->BattlePetCid(), 2);
    // The move clears the old pet's flag as well as setting the new one, so two pets are not left
    // flagged.
    EXPECT_FALSE(petModel->GetPetData(1)->IsBattle);
    EXPECT_TRUE(petModel->GetPetData(2)->IsBattle);
    // By the item's quality, not the pet's.
    EXPECT_THAT(petModel->GetPetDatasByQuality(TypeQuality::SR),
                ElementsAre(petModel->GetPetData(2), petModel->GetPetData(3)));
}

}  // namespace
}  // namespace App::Runtime::Growth::Test
