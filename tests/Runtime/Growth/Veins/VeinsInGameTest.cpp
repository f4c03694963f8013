/*
 * Checks the veins inside the real game architecture instead of on their own. A login reply fills
 * the game's vein model, a battle growth object built without arguments must then report the vein
 * attributes, and the realm's promotion condition must follow the elite chapter model.
 */
#include <gmock/gmock.h>

#include "App/Runtime/BattleModes/IBattleGrowth.h"
#include "App/Runtime/Common/GameArchitecture.h"
#include "App/Runtime/Common/Queries/ProgressionQueries.h"
#include "App/Runtime/Progression/EliteChapterModel.h"
#include "tests/Runtime/Growth/Veins/VeinFixture.h"

namespace App::Runtime::Growth::Test {
namespace {

using ::testing::Contains;

// The veins as the game installs them: what a battle takes of them and the elite progress their realm reads.
class VeinsInGameTest : public VeinTest {};

TEST_F(VeinsInGameTest, TheBattleTakesTheDressedVeinsAndTheRealm) {
    GameArchitecture& game = GameArchitecture::Interface();
    GameArchitecture::MakeSureArchitecture();
    auto* model = game.GetModel<VeinModel>();
    auto* system = game.GetSystem<VeinSystem>();
    ASSERT_NE(model, nullptr);
    ASSERT_NE(system, nullptr);
    // Both query interfaces must lead to the very system object registered in the game. The casts
    // give the address of the matching base, which may differ from the system's own.
    EXPECT_EQ(game.GetUtility<Common::IVeinQueries>(), static_cast<Common::IVeinQueries*>(system));
    EXPECT_EQ(game.GetUtility<Common::IVeinAttrQueries>(), static_cast<Common::IVeinAttrQueries*>(system));

    ::Server::GetPlayerVeinDataInfoResponse login;
    login.mutable_playerveindata()->set_realmlevel(1);
    *login.add_haveveins() = VeinInfo(1, 1, true, {{1, 30}}, {{12, 150}});
    model->LoadData(&login);
    const BattleModes::DefaultBattleGrowth growth;
    const auto veinAttrs = growth.GetAllVeinAttrValue();
    // Contains asks only that the pair is among the results, so further attributes do not break
    // the test.
    EXPECT_THAT(veinAttrs, Contains(std::pair{AttrType::Attack, 150.0}));
    EXPECT_THAT(veinAttrs, Contains(std::pair{AttrType::CritRate, 150.0}));

    // The chapter is written to the model and read back through the query interface, which shows
    // that the two are joined.
    game.GetModel<Progression::EliteChapterModel>()->PassHighestChapter = 6;
    const auto* elite = game.GetUtility<Common::IEliteChapterQueries>();
    ASSERT_NE(elite, nullptr);
    EXPECT_EQ(elite->PassHighestChapter(), 6);
    // The realm's elite condition (chapter 2) reads the game's elite chapters.
    model->VeinLevel = 5;
    EXPECT_TRUE(system->IsFullRealmPromoteCondition());
    // The vein level stays at 5, so the drop from chapter 6 to 1, below the needed 2, is the only
    // thing that can turn the condition false.
    game.GetModel<Progression::EliteChapterModel>()->PassHighestChapter = 1;
    EXPECT_FALSE(system->IsFullRealmPromoteCondition());
}

}  // namespace
}  // namespace App::Runtime::Growth::Test
