#include <gtest/gtest.h>

#include "App/Runtime/Battle/Logic/Role/Role.h"
#include "App/Runtime/Battle/View/BattleArtifact.h"
#include "App/Runtime/Battle/View/BattleObjectPoolManager.h"
#include "App/Runtime/Battle/View/CreateManager.h"
#include "Vell/Core/Transform.h"
#include "tests/Runtime/Battle/View/ViewFixtures.h"
#include "tests/Support/EngineTest.h"

namespace App::Runtime::Battle {
namespace {

class ArtifactViewTest : public Vell::Test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Battle::Test::InstallBattleArt(
            {Battle::Test::Asset("artifact/sword", Battle::Test::ModelTemplate("Sword"))});
        BattleObjectPoolManager::Init();
    }
};

TEST_F(ArtifactViewTest, TheArtifactTrailsBehindItsRoleAndSwapsSidesWhenItTurns) {
    Role hero;
    hero.CurrPosition = {1000, 0, 0};
    hero.FaceDirection(Vell::TSVector::right);
    auto* arti = dynamic_cast<Controllers::BattleArtifact*>(CreateManager::Instance().CreateArtiObj("Sword"));
    ASSERT_NE(arti, nullptr);
    arti->m_Role = &hero;
    EXPECT_EQ(arti->GetOffset(), Vell::TSVector(-105, -30, 175));
    hero.FaceDirection(Vell::TSVector::left);
    EXPECT_EQ(arti->GetOffset(), Vell::TSVector(105, 30, 150));
    arti->posType = 1;
    EXPECT_EQ(arti->GetOffset(), Vell::TSVector(70, -30, 175));
    // A tenth of the way each frame from where it stands.
    arti->posType = 0;
    Frames(1);
    EXPECT_NEAR(arti->pos.x.AsFloat(), 110.5f, 0.01f);
    arti->PlayFlyPerform("Other", 1000);
    EXPECT_EQ(arti->flyHeight, 0.0f);
    arti->PlayFlyPerform("Sword", 1000);
    EXPECT_FLOAT_EQ(arti->flyTime, 1.5f);
}

TEST_F(ArtifactViewTest, AHolderTakenAgainKeepsOneArtifactBoundToTheNewRoleOnly) {
    Role first, second;
    Battle::BattleArtifact* a = CreateManager::Instance().CreateArtiObj("Sword");
    ASSERT_NE(a, nullptr);
    a->m_Role = &first;
    a->Stop();
    // The pool's next spawn passes over a just-returned holder once.
    Battle::BattleArtifact* b = CreateManager::Instance().CreateArtiObj("Sword");
    ASSERT_NE(b, a);
    b->Stop();
    Battle::BattleArtifact* c = CreateManager::Instance().CreateArtiObj("Sword");
    ASSERT_EQ(c, a);  // the first holder, handed out again
    auto* view = dynamic_cast<Controllers::BattleArtifact*>(c);
    EXPECT_EQ(view->gameObject()->GetComponents<Controllers::BattleArtifact>().size(), 1u);
    EXPECT_EQ(c->m_Role, nullptr);
    EXPECT_TRUE(view->isActiveAndEnabled());
    c->m_Role = &second;
    EXPECT_EQ(CreateManager::Instance().CreateArtiObj(""), nullptr);
    EXPECT_EQ(CreateManager::Instance().CreateArtiObj("nil"), nullptr);
}

}  // namespace
}  // namespace App::Runtime::Battle
