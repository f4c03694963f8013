/*
 * Checks artifacts made by CreateManager from pooled holders: where they hover beside their role,
 * when they start to animate, and what survives when a holder is used again. The caller binds
 * m_Role after creation, and from then on frames move the artifact toward an offset that depends
 * on the role's facing and on posType. Stop hands the holder back to the pool, so a later creation
 * may return the very same object.
 */
#include <gtest/gtest.h>

#include "App/Runtime/Battle/Logic/Role/Role.h"
#include "App/Runtime/Battle/View/BattleArtifact.h"
#include "App/Runtime/Battle/View/BattleObjectPoolManager.h"
#include "App/Runtime/Battle/View/CreateManager.h"
#include "Vell/Anim/Animator.h"
#include "Vell/Core/Transform.h"
#include "tests/Runtime/Battle/View/ViewFixtures.h"
#include "tests/Support/EngineTest.h"

namespace App::Runtime::Battle {
namespace {

class ArtifactViewTest : public Vell::Test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The shield template alone gets an Animator here, which the delayed start test needs.
        Vell::Ref<Vell::GameObject> shield = Battle::Test::ModelTemplate("Shield");
        shield->AddComponent<Vell::Animator>();
        Battle::Test::InstallBattleArt(
            {Battle::Test::Asset("artifact/sword", Battle::Test::ModelTemplate("Sword")),
             Battle::Test::Asset("artifact/shield", shield)});
        Hepler::BattleObjectPoolManager::Init();
    }
};

TEST_F(ArtifactViewTest, TheArtifactTrailsBehindItsRoleAndSwapsSidesWhenItTurns) {
    Role hero;
    hero.CurrPosition = {1000, 0, 0};
    hero.FaceDirection(Vell::TSVector::right);
    // A dynamic_cast of null gives null, so the assertion below covers both a failed creation and
    // an unexpected type.
    auto* arti =
        dynamic_cast<Controllers::BattleArtifact*>(CreateManager::Instance()->CreateArtiObj("Sword"));
    ASSERT_NE(arti, nullptr);
    arti->m_Role = &hero;
    EXPECT_EQ(arti->GetOffset(), Vell::TSVector(-105, -30, 175));
    hero.FaceDirection(Vell::TSVector::left);
    EXPECT_EQ(arti->GetOffset(), Vell::TSVector(105, 30, 150));
    arti->posType = 1;
    // The hero still faces left, so compared with the line above, the change comes from posType
    // alone.
    EXPECT_EQ(arti->GetOffset(), Vell::TSVector(70, -30, 175));
    // A tenth of the way each frame from where it stands.
    arti->posType = 0;
    Frames(1);
    // The target is 1000 + 105 = 1105 for a hero facing left, and a tenth of the way from 0 is
    // 110.5. The tolerance allows for fixed-point rounding.
    EXPECT_NEAR(arti->pos.x.AsFloat(), 110.5f, 0.01f);
    ASSERT_TRUE(arti->oaObj.IsSet());
    EXPECT_EQ(arti->oaObj->gameObject(), arti->gameObject());
    arti->PlayFlyPerform("Other", 1000);
    // A perform meant for another artifact's name is ignored, so the height stays at 0.
    EXPECT_EQ(arti->flyHeight, 0.0f);
    arti->PlayFlyPerform("Sword", 1000);
    EXPECT_FLOAT_EQ(arti->flyTime, 1.5f);
}

TEST_F(ArtifactViewTest, TheSecondArtifactStartsAnimatingHalfASecondAfterTheFirst) {
    Role hero;
    std::vector<Vell::Ref<Vell::Animator>> animators;
    for (int slot : {0, 1}) {
        auto* arti =
            dynamic_cast<Controllers::BattleArtifact*>(CreateManager::Instance()->CreateArtiObj("Shield"));
        ASSERT_NE(arti, nullptr);
        arti->m_Role = &hero;
        arti->posType = slot;
        Frames(1);
        ASSERT_TRUE(arti->started);
        // The Animator sits on the model, which is the first child of the artifact's own object.
        animators.push_back(arti->transform()->GetChild(0)->gameObject()->GetComponent<Vell::Animator>());
    }
    EXPECT_TRUE(animators[0]->enabled());
    EXPECT_FALSE(animators[1]->enabled());
    Frames(20, 0.02f);  // 0.4 s
    EXPECT_FALSE(animators[1]->enabled());
    // Ten more frames of 0.02 s bring the wait to at least 0.6 s, past the half second.
    Frames(10, 0.02f);
    EXPECT_TRUE(animators[1]->enabled());
}

TEST_F(ArtifactViewTest, AHolderTakenAgainKeepsOneArtifactBoundToTheNewRoleOnly) {
    Role first, second;
    Battle::BattleArtifact* a = CreateManager::Instance()->CreateArtiObj("Sword");
    ASSERT_NE(a, nullptr);
    a->m_Role = &first;
    // The factory places an artifact and leaves its size to the holder.
    dynamic_cast<Controllers::BattleArtifact*>(a)->transform()->localScale({2, 2, 2});
    a->Stop();
    // The pool's next spawn passes over a just-returned holder once.
    Battle::BattleArtifact* b = CreateManager::Instance()->CreateArtiObj("Sword");
    ASSERT_NE(b, a);
    // Returning b as well leaves two holders in the pool, so the next creation can show that the
    // skipped one comes round again.
    b->Stop();
    Battle::BattleArtifact* c = CreateManager::Instance()->CreateArtiObj("Sword");
    ASSERT_EQ(c, a);  // the first holder, handed out again
    auto* view = dynamic_cast<Controllers::BattleArtifact*>(c);
    // Reuse must find the component already on the holder; adding another would leave two
    // artifacts moving one object.
    EXPECT_EQ(view->gameObject()->GetComponents<Controllers::BattleArtifact>().size(), 1u);
    // The old role must be gone, or the artifact would go on following the first hero until a new
    // one is bound.
    EXPECT_EQ(c->m_Role, nullptr);
    EXPECT_TRUE(view->isActiveAndEnabled());
    // The size of 2 was set before Stop, so a factory that reset the scale to 1 would fail here.
    EXPECT_EQ(view->transform()->localScale(), Vell::Vector3(2, 2, 2));
    c->m_Role = &second;
    EXPECT_EQ(CreateManager::Instance()->CreateArtiObj(""), nullptr);
    EXPECT_EQ(CreateManager::Instance()->CreateArtiObj("nil"), nullptr);
}

}  // namespace
}  // namespace App::Runtime::Battle
