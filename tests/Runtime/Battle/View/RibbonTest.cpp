/*
 * Steps the engine with a ribbon on a model and reads the points of its line renderer. The ribbon
 * computes a wave of 20 points behind the role, starting at a bone; after the first frame the
 * points follow that wave at a limited speed and stay close to each other. Nothing moves until the
 * material request has been answered, by a material or by a failure, and a material that came is
 * given back to the provider.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "App/Runtime/Battle/Logic/Role/Role.h"
#include "App/Runtime/Battle/View/BonesMapping.h"
#include "App/Runtime/Battle/View/Ribbon.h"
#include "Vell/Core/Log.h"
#include "Vell/Core/Time.h"
#include "Vell/Render/Material.h"
#include "tests/Runtime/Battle/View/ViewFixtures.h"
#include "tests/Support/EngineTest.h"

namespace App::Runtime::Battle {
namespace {

class RibbonTest : public Vell::Test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Vell::FakeAssetProvider::Item silk;
        silk.key = "ribbon/silk";
        silk.object = Vell::MakeRef<Vell::Material>();
        silk.kind = "material";
        art = Battle::Test::InstallBattleArt({silk});
        model = Vell::GameObject::Create("model");
        bone = Vell::GameObject::Create("ribbonpos");
        bone->transform()->SetParent(model->transform(), false);
        // Puts the start of the ribbon 1 above the model's origin; this is the 1.0 in the heights
        // checked below.
        bone->transform()->localPosition({0, 1, 0});
        model->AddComponent<Controllers::BonesMapping>()->CorrectBone();  // as the model is made
        ribbon = model->AddComponent<Ribbon>();
        role.FaceDirection(Vell::TSVector::right);
        ribbon->setRole(&role);
        ribbon->setRibbonWidth(0.18f, 0.18f);
    }
    const std::vector<Vell::Vector3>& Points() const { return ribbon->lineRender->positions(); }

    std::shared_ptr<Vell::FakeAssetProvider> art;
    Role role;
    Vell::Ref<Vell::GameObject> model, bone;
    Vell::Ref<Ribbon> ribbon;
};

TEST_F(RibbonTest, TheFirstFrameIsThePlainWaveAndATurnedRibbonFollowsTiedAndAtItsSpeed) {
    ribbon->setMaterials("silk");
    Vell::Engine::Step(0.02f);
    ASSERT_EQ(Points().size(), 20u);
    for (int i = 0; i < 20; ++i) {
        // Points are 0.1 apart, so the last one, i = 19, lies at x = -1.9. The height swings by at
        // most 0.05 around the bone.
        const float d = 0.1f * static_cast<float>(i);
        const float e = 0.05f * std::sin(d * 5.5f - 20.0f * ribbon->nowTime);
        EXPECT_NEAR(Points()[i].x, -d, 1e-5f) << i;  // behind a role facing right
        EXPECT_NEAR(Points()[i].y, 1.0f + e, 1e-5f) << i;
    }
    // Turned left, the wave jumps to the other side; the points drag after it.
    role.FaceDirection(Vell::TSVector::left);
    const std::vector<Vell::Vector3> before = Points();
    Vell::Engine::Step(0.02f);
    // Neighbours may be at most 0.12 apart, a little over the wave's own 0.1, so the ribbon cannot
    // tear while it swings over.
    for (int i = 1; i < 20; ++i) {
        EXPECT_LE((Points()[i] - Points()[i - 1]).magnitude(), 0.12f + 1e-4f) << i;
    }
    EXPECT_NE(Points()[19].x, before[19].x);
    EXPECT_LT(Points()[19].x, 1.0f);  // far from the new wave's end at +1.9
    EXPECT_FLOAT_EQ(ribbon->lineRender->startWidth, 0.18f);
}

TEST_F(RibbonTest, ARibbonWithoutItsMaterialStillMovesAfterTheWarning) {
    Vell::Engine::Step(0.02f);
    EXPECT_EQ(Points(), std::vector<Vell::Vector3>(20, Vell::Vector3::zero()));  // waits for its material
    ribbon->setMaterials("missing");
    Vell::Engine::Step(0.02f);
    bool warned = false;
    for (const Vell::LogEntry& e : Vell::Log::Entries())
        warned |= e.text == "++++ robbit no object missing found.";
    EXPECT_TRUE(warned);
    EXPECT_TRUE(ribbon->stopProduceShadow);
    // 0.06 leaves room for the wave's 0.05 at whatever phase it is.
    EXPECT_NEAR(Points()[0].y, 1.0f, 0.06f);
}

// The material is released once, whether the ribbon is destroyed after it came or before.
TEST_F(RibbonTest, ItsMaterialIsReleasedEvenWhenItArrivesAfterTheRibbonWent) {
    for (const bool early : {false, true}) {
        SCOPED_TRACE(early);
        Vell::Ref<Vell::GameObject> other = Vell::GameObject::Create("other");
        Vell::Ref<Ribbon> r = other->AddComponent<Ribbon>();
        r->setRole(&role);
        // Both rounds share one provider whose release count goes on rising, so each compares with
        // the count at its start.
        const int released = art->Releases("ribbon/silk");
        // The answer takes 2 frames. With early false, 3 frames pass before the ribbon is
        // destroyed; with early true the ribbon goes first and the answer finds it gone.
        art->SetMode("ribbon/silk", Vell::FakeAssetProvider::Mode::AfterFrames, 2);
        r->setMaterials("silk");
        if (!early)
            for (int i = 0; i < 3; ++i) Vell::Engine::Step(0.02f);
        Vell::Object::Destroy(other);
        for (int i = 0; i < 3; ++i) Vell::Engine::Step(0.02f);
        EXPECT_EQ(art->Releases("ribbon/silk"), released + 1);
    }
}

}  // namespace
}  // namespace App::Runtime::Battle
