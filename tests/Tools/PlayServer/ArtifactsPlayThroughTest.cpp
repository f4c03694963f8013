/*
 * Plays one artifact from login into battle through the client's own model and system, with the
 * play server's store behind them. The store is filled before login, and each step then checks the
 * model and the item counts after the requests have been answered.
 */
#include <gtest/gtest.h>

#include "App/Runtime/Common/GameArchitecture.h"
#include "App/Runtime/Common/ItemManager.h"
#include "App/Runtime/Growth/Artifacts/ArtifactModel.h"
#include "App/Runtime/Growth/Artifacts/ArtifactSystem.h"
#include "tests/Runtime/Progression/ProgressionFixture.h"
#include "tools/playserver/PlayerStore.h"
#include "tools/playserver/Records.h"

namespace App::Runtime::Growth::Artifacts::Test {
namespace {

constexpr std::int32_t kGold = 100001;

class ArtifactPlayThroughTest : public Progression::Test::ProgressionFixture {};

// The shipped design data's first artifact: levelled with gold, starred with a copy and debris.
TEST_F(ArtifactPlayThroughTest, FromLoginALevelUpAndAStarUpArePaidAndApplied) {
    // Must be set before Login, which brings the stored record into the client's model.
    prepare = [](PlayServer::PlayerStore& store, std::int64_t userId) {
        ::Server::GetArtifactDataResponse record;
        auto* a = record.add_artifacts();
        a->set_id(1);
        a->set_star(1);
        a->set_num(1);
        record.set_ishavenewartifact(true);
        store.Save(userId, PlayServer::Records::kArtifacts, record);
        // The 150 gold covers the first level's 100 but not the next one's 200; the 5 debris are
        // what one star costs.
        store.Grant(userId, {{kGold, 150}, {12, 5}});
    };
    Login();
    auto& game = GameArchitecture::Interface();
    auto* model = game.GetModel<ArtifactModel>();
    auto* system = game.GetSystem<ArtifactSystem>();
    ASSERT_NE(model, nullptr);
    ASSERT_NE(system, nullptr);
    ASSERT_TRUE(model->IsHave(1));
    EXPECT_TRUE(model->IsHaveNewArtifact);
    const std::int64_t gold = Count(kGold);

    system->ArtifactUpLevel(1);
    ASSERT_TRUE(Answered());
    EXPECT_EQ(model->GetArtifactById(1)->Level, 1);
    EXPECT_EQ(Count(kGold), gold - 100);
    // Row 1 asks 200 gold: the client keeps the request home.
    system->ArtifactUpLevel(1);
    ASSERT_TRUE(Answered());
    EXPECT_EQ(model->GetArtifactById(1)->Level, 1);

    system->ArtifactUpStar(1);
    ASSERT_TRUE(Answered());
    EXPECT_EQ(model->GetArtifactById(1)->Star, 2);
    // The star used up the spare copy along with the debris.
    EXPECT_EQ(model->GetArtifactById(1)->Num, 0);
    EXPECT_EQ(Count(12), 0);

    system->ToBattle(1);
    system->EnterArtifact();
    ASSERT_TRUE(Answered());
    EXPECT_EQ(model->CurrBattleArtifact, 1);
    // The flag stored as true before login is cleared by entering the artifact screen.
    EXPECT_FALSE(model->IsHaveNewArtifact);
    EXPECT_EQ(system->GetAttrTotalValueByType(cfg::Role::AttrType::FinalAttkEnhance), 120);
}

}  // namespace
}  // namespace App::Runtime::Growth::Artifacts::Test
