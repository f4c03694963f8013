/*
 * Runs the after-image trail of a role's view through whole engine frames and reads the trail's
 * own lists. The fixture links a role, its config row and a view on a small model, so a test has
 * to add the effect, set the view's state and let time pass. Images in view sit in m_DragShadow;
 * spent records wait in m_CollectShadow, and the two sizes together show reuse. Trail()
 * dereferences the effect component, so addDragEffect must come before it.
 */
#include <gtest/gtest.h>

#include "App/Runtime/Battle/Logic/Core/Logic.h"
#include "App/Runtime/Battle/Logic/Role/Role.h"
#include "App/Runtime/Battle/View/DragShadowEffect.h"
#include "App/Runtime/Battle/View/RoleController.h"
#include "Vell/Core/Time.h"
#include "Vell/Core/Transform.h"
#include "Vell/Render/Material.h"
#include "tests/Runtime/Battle/View/ViewFixtures.h"
#include "tests/Support/EngineTest.h"

namespace App::Runtime::Battle {
namespace {

using S = RoleDetailState;

class AfterImageTest : public Vell::Test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Vell::FakeAssetProvider::Item material;
        material.key = "shadow";
        material.object = Vell::MakeRef<Vell::Material>();
        material.kind = "material";
        Battle::Test::InstallBattleArt({material});
        role.BaseData = &row;
        role.Logic = &logic;
        role.CurrDetailState = S::IdleNormal;
        holder = Vell::GameObject::Create("holder");
        model = Vell::GameObject::Create("model");
        model->transform()->SetParent(holder->transform(), false);
        AddPart("body");
        view = model->AddComponent<RoleController>().get();
        view->SetRole(&role);
        role.SetController(view);
        view->Init();
        view->SetObjectAgent(nullptr);
    }
    // The mesh gets no triangles because the tests read which parts were combined and with which
    // matrix, not the shape.
    Vell::Ref<Vell::GameObject> AddPart(const std::string& name) {
        Vell::Ref<Vell::GameObject> part = Vell::GameObject::Create(name);
        part->transform()->SetParent(model->transform(), false);
        auto skin = part->AddComponent<Vell::SkinnedMeshRenderer>();
        skin->sharedMesh = Vell::MakeRef<Vell::Mesh>();
        skin->sharedMesh->vertices = {{0, 0, 0}, {0, 1, 0}};
        return part;
    }
    void Run(float seconds) {
        // The added half rounds to the nearest frame, so 0.05 s gives 3 frames even if the float
        // product lands just under 3.
        for (int i = 0; i < static_cast<int>(seconds * 60.0f + 0.5f); ++i) Vell::Engine::Step(1.0f / 60.0f);
    }
    Controllers::DragShadowEffect& Trail() { return *model->GetComponent<Controllers::DragShadowEffect>(); }

    // The role keeps raw pointers to row and logic. Members are destroyed in reverse order, so
    // declaring these two first lets them outlive it.
    cfg::Combat::FFHeroCfg row;
    Logic logic;
    Role role;
    Vell::Ref<Vell::GameObject> holder, model;
    RoleController* view = nullptr;
};

TEST_F(AfterImageTest, AMovingRoleTrailsAboutFourFadingImagesAndReusesThemAfterStandingStill) {
    view->addDragEffect(0.2f, 0.8f);
    ASSERT_TRUE(model->GetComponent<Controllers::DragShadowEffect>().IsSet());
    EXPECT_TRUE(logic.userShowShadow);
    view->currDetailState = S::Move;
    Run(1.0f);
    // With settings of 0.2 and 0.8, 0.8 / 0.2 gives four images alive at once; a fifth may overlap
    // at the edge of an interval.
    EXPECT_GE(Trail().m_DragShadow.size(), 4u);
    EXPECT_LE(Trail().m_DragShadow.size(), 5u);
    for (const Controllers::DragShadowData& d : Trail().m_DragShadow) EXPECT_GT(d.time, 0.0f);

    view->currDetailState = S::IdleNormal;
    // A full second outlasts the 0.8 setting, so the last image has faded before the list is
    // checked.
    Run(1.0f);
    EXPECT_TRUE(Trail().m_DragShadow.empty());
    const std::size_t records = Trail().m_CollectShadow.size();
    view->currDetailState = S::Attack;
    Run(1.0f);
    // A constant sum means new images took collected records; a fresh record would raise it.
    EXPECT_EQ(Trail().m_DragShadow.size() + Trail().m_CollectShadow.size(), records);

    // Switched off, nothing more is made.
    view->removeDragEffect();
    Run(1.0f);
    EXPECT_EQ(Trail().m_DragShadow.size() + Trail().m_CollectShadow.size(), records);
}

TEST_F(AfterImageTest, EveryRendererHasOneEntryAfterTheModelChangesAndAMirroredHolderIsFlipped) {
    view->addDragEffect(0.2f, 0.8f);
    view->currDetailState = S::Move;
    const auto lastParts = [&] {
        // The guard keeps back() off an empty list, which would be undefined behaviour.
        return Trail().m_DragShadow.empty() ? std::vector<Vell::Mesh::Part>{}
                                            : Trail().m_DragShadow.back().mesh->combinedFrom;
    };
    Run(0.05f);
    ASSERT_EQ(lastParts().size(), 1u);

    // A weapon came: the reset gathers two renderers and combines both.
    Vell::Ref<Vell::GameObject> weapon = AddPart("weapon");
    view->resetDragEffect();
    // 0.25 s is longer than the 0.2 setting, so the last image dates from after the reset.
    Run(0.25f);
    EXPECT_EQ(lastParts().size(), 2u);
    // It went again: no stale entry is combined.
    Vell::Object::Destroy(weapon);
    view->resetDragEffect();
    Run(0.25f);
    EXPECT_EQ(lastParts().size(), 1u);

    // Mirrored by exactly -1, the holder's entries are flipped back in depth.
    for (const float z : {1.0f, -1.0f, -0.5f}) {
        model->transform()->localScale({1, 1, z});
        view->resetDragEffect();
        Run(0.25f);
        ASSERT_FALSE(lastParts().empty());
        const Vell::Matrix4x4 own = model->transform()->Find("body")->localToWorldMatrix();
        // The model has not moved since the image was made, so its present matrix can stand for
        // the recorded one.
        const Vell::Matrix4x4 expected = z == -1.0f ? own * Trail().Matrix : own;
        for (int r = 0; r < 4; ++r)
            for (int c = 0; c < 4; ++c)
                EXPECT_FLOAT_EQ(lastParts().front().transform(r, c), expected(r, c)) << z << " " << r << c;
    }
}

TEST_F(AfterImageTest, WithoutItsMaterialTheTrailMakesNothing) {
    // SetUp registers its material as "shadow", so this name finds none.
    row.Shadow = cfg::Text("missing");
    view->addDragEffect(0.2f, 0.8f);
    view->currDetailState = S::Move;
    Run(0.5f);
    EXPECT_FALSE(Trail().EffectMaterial.IsSet());
    EXPECT_TRUE(Trail().m_DragShadow.empty());
}

}  // namespace
}  // namespace App::Runtime::Battle
