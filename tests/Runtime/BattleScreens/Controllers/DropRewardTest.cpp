// The rewards a battle drops, shown falling into the view and flying off.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "App/Config/ConfigManager.h"
#include "App/Runtime/Battle/View/BattleCamera.h"
#include "App/Runtime/Battle/View/BattleDropRewardItem.h"
#include "App/Runtime/Battle/Controllers/BattleDropRewardCtrl.h"
#include "App/Runtime/Common/GameArchitecture.h"
#include "Vell/Assets/FakeAssetProvider.h"
#include "Vell/Assets/SpriteAtlas.h"
#include "Vell/Core/Engine.h"
#include "Vell/Core/Time.h"
#include "Vell/Core/Transform.h"
#include "Vell/Platform/Screen.h"
#include "tests/Config/TableLoaders.h"
#include "tests/Runtime/Battle/View/ViewFixtures.h"
#include "tests/Support/EngineTest.h"

namespace App::Runtime::BattleScreens {
namespace {

using Battle::Controllers::BattleDropRewardCtrl;

using Vell::Vector3;

cfg::Items::ItemCfg ItemRow(int id, cfg::TypeQuality quality, const char* atlas = "", const char* icon = "") {
    cfg::Items::ItemCfg row;
    row.ID = id;
    row.Quality = quality;
    row.AltasName = cfg::Text(atlas);
    row.Icon = cfg::Text(icon);
    return row;
}

// An icon as the reward root's child carries it: a sprite and two glow layers.
Vell::Ref<Vell::GameObject> IconObject() {
    Vell::Ref<Vell::GameObject> go = Vell::GameObject::Create("Item");
    Vell::Ref<Battle::Controllers::BattleDropRewardItem> icon =
        go->AddComponent<Battle::Controllers::BattleDropRewardItem>();
    icon->SpriteRenderer = go->AddComponent<Vell::SpriteRenderer>();
    icon->ParticalGme = Vell::GameObject::Create("Glow");
    icon->ParticalGme->transform()->SetParent(go->transform(), false);
    // Goes over the two fields by address, so the components created here are stored in the icon
    // itself.
    for (auto* layer : {&icon->Particle1, &icon->Particle2}) {
        Vell::Ref<Vell::GameObject> p = Vell::GameObject::Create("P");
        p->transform()->SetParent(icon->ParticalGme->transform(), false);
        *layer = p->AddComponent<Vell::ParticleSystem>();
    }
    // The first pair is for quality R and the second for UR. All four colours differ, so a mix-up
    // of pair or layer shows in the test.
    icon->CR1 = {0, 0, 1, 1};
    icon->CR2 = {0, 1, 1, 1};
    icon->CUR1 = {1, 0, 0, 1};
    icon->CUR2 = {1, 1, 0, 1};
    // Starts hidden, as an icon not in use; Run is what shows it.
    go->SetActive(false);
    return go;
}

// Gives the tests a portrait screen and a battle camera, on which the corner and slot positions
// depend. Tables are left to each test, and TearDown clears them whether or not a test set them.
class DropRewardTest : public Vell::Test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Vell::Screen::SetSize(1080, 2160);
        camObj = Battle::Test::MakeBattleCamera();
        camera = camObj->GetComponent<Vell::Camera>();
        // Has to follow MakeBattleCamera, since it writes to the shared BattleCamera instance.
        Battle::BattleCamera::Instance->Camera = camera;
    }
    void TearDown() override {
        Oru::App::Config::ConfigManager::SetTables(nullptr);
        EngineTest::TearDown();
    }
    static void Seconds(float s) {
        // Steps of 1/8 s add up exactly in a float, so no step is lost or gained to rounding. A
        // length that is not a multiple is rounded up: 0.3 s runs three steps, 0.375 s in all.
        for (float t = 0.0f; t < s; t += 0.125f) Vell::Engine::Step(0.125f);
    }
    void UseItems(const std::vector<std::pair<int, cfg::TypeQuality>>& items) {
        std::vector<cfg::Items::ItemCfg> rows;
        for (const auto& [id, quality] : items) rows.push_back(ItemRow(id, quality));
        auto tables = std::make_shared<cfg::Tables>();
        // The tables hold the item rows and nothing else; an id not passed in simply has no row.
        tables->Load(ConfigTest::LoaderOf({{"items_item", cfg::WriteTable(rows)}}));
        Oru::App::Config::ConfigManager::SetTables(tables);
    }

    Vell::Ref<Vell::GameObject> camObj;
    Vell::Ref<Vell::Camera> camera;
};

TEST_F(DropRewardTest, AnIconFallsRestsGlowingInItsQualitysColoursThenFliesToTheTopLeftCornerAndHides) {
    const Vell::Color clear{0, 0, 0, 0};
    const struct {
        cfg::TypeQuality quality;
        bool glow;
        Vell::Color first, second;
    } cases[] = {
        {cfg::TypeQuality::N, false, {}, {}},
        {cfg::TypeQuality::R, true, {0, 0, 1, 1}, {0, 1, 1, 1}},
        {cfg::TypeQuality::UR, true, {1, 0, 0, 1}, {1, 1, 0, 1}},
        {cfg::TypeQuality::UR4, true, clear, clear},  // above UR: the glow shows, in transparent black
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.quality));
        const Vell::Ref<Vell::GameObject> go = IconObject();
        const Vell::Ref<Battle::Controllers::BattleDropRewardItem> icon =
            go->GetComponent<Battle::Controllers::BattleDropRewardItem>();
        const cfg::Items::ItemCfg row = ItemRow(1, c.quality);
        const Vector3 from{1, 10, -10}, to{1, 2, -10};
        icon->Run(&row, from, to, camera);
        EXPECT_TRUE(go->activeSelf());
        EXPECT_EQ(icon->ParticalGme->activeSelf(), c.glow);
        if (c.glow) {
            EXPECT_EQ(icon->Particle1->main.startColor, c.first);
            EXPECT_EQ(icon->Particle2->main.startColor, c.second);
        }
        Seconds(0.25f);
        // Half way from 10 down to 2 is 6, so the whole fall takes 0.5 s.
        EXPECT_EQ(go->transform()->position(), (Vector3{1, 6, -10}));
        Seconds(0.25f);
        EXPECT_EQ(go->transform()->position(), to);
        EXPECT_TRUE(icon->isStay);
        // A phase hands over within its last frame: the rest has had that frame's time already.
        Seconds(1.75f);
        EXPECT_EQ(icon->ParticalGme->activeSelf(), c.glow);
        Seconds(0.125f);
        EXPECT_TRUE(icon->isUp);
        EXPECT_FALSE(icon->ParticalGme->activeSelf());
        Seconds(0.125f);
        const Vector3 corner = camera->ViewportToWorldPoint({0, 1, 0});
        // The flight takes 0.5 s and got its first 0.125 s in the frame that ended the rest, so
        // one more step puts it half way. The corner comes from the camera, hence the small
        // tolerance.
        EXPECT_LT((go->transform()->position() - Vector3::Lerp(to, corner, 0.5f)).magnitude(), 1e-4f);
        Seconds(0.25f);
        EXPECT_FALSE(go->activeSelf());
        // The icon goes back to where it started as it hides.
        EXPECT_EQ(go->transform()->position(), from);
    }
}

TEST_F(DropRewardTest, APausedBattleHoldsTheIconAndAMissingIconKeepsTheSpriteItHad) {
    // With no assets installed the atlas "NoAtlas" cannot be found, which is the missing icon of
    // this test.
    Vell::FakeAssetProvider::Install({});
    const Vell::Ref<Vell::GameObject> go = IconObject();
    const Vell::Ref<Battle::Controllers::BattleDropRewardItem> icon =
        go->GetComponent<Battle::Controllers::BattleDropRewardItem>();
    const Vell::Ref<Vell::Sprite> before = Vell::MakeRef<Vell::Sprite>();
    icon->SpriteRenderer->sprite = before;
    const cfg::Items::ItemCfg row = ItemRow(1, cfg::TypeQuality::R, "NoAtlas", "gem");
    icon->Run(&row, {0, 10, -10}, {0, 2, -10}, camera);
    // A time scale of 0 stops scaled time while the engine's frames go on, so the icon is still
    // updated but gets no time to move.
    Vell::Time::timeScale = 0.0f;
    Seconds(1.0f);
    EXPECT_EQ(go->transform()->position(), (Vector3{0, 10, -10}));
    EXPECT_TRUE(icon->isDown);
    EXPECT_EQ(icon->SpriteRenderer->sprite, before);
}

// The x each shown icon falls at, left to right.
std::vector<float> FallingAt(const Vell::Ref<Vell::GameObject>& root) {
    // Reads the point where the fall starts, not the current position, so the result does not
    // depend on how far an icon has fallen. Hidden children are skipped.
    std::vector<float> xs;
    for (int i = 0; i < root->transform()->childCount(); ++i) {
        const Vell::Ref<Vell::GameObject> child = root->transform()->GetChild(i)->gameObject();
        if (child->activeSelf())
            xs.push_back(child->GetComponent<Battle::Controllers::BattleDropRewardItem>()->OPos.x);
    }
    // Sorted because child order says nothing about which side an icon was given.
    std::sort(xs.begin(), xs.end());
    return xs;
}

TEST_F(DropRewardTest, EachDistinctItemFallsIntoItsOwnSlotOnAlternateSidesOfTheCentre) {
    UseItems({{5, cfg::TypeQuality::R}, {7, cfg::TypeQuality::N}});
    BattleDropRewardCtrl ctrl;
    ctrl.GmeRoot = Vell::GameObject::Create("RewardRoot");
    // A single icon is supplied; the display has to make another when two items fall together.
    IconObject()->transform()->SetParent(ctrl.GmeRoot->transform(), false);
    const Vector3 c = camera->ViewportToWorldPoint({0.5f, 0.5f, 0});
    const Vector3 t = camera->ViewportToWorldPoint({0, 1, 0});
    // Half the width of the view less a margin of 0.5, so the outermost slot stays inside the
    // edge.
    const float half = std::abs(c.x - t.x) - 0.5f;

    ctrl.ShowDropRewardItem({{9}});  // no such item: it falls all the same
    const std::vector<float> one = FallingAt(ctrl.GmeRoot);
    ASSERT_EQ(one.size(), 1u);
    // A lone item may fall on either side, a full half away from the centre.
    EXPECT_TRUE(std::abs(one[0] - (c.x - half)) < 1e-4f || std::abs(one[0] - (c.x + half)) < 1e-4f);

    // Repeated because the left icon may take either of two slots, so one draw would not show
    // much. It also shows that icons are reused: the child count stays at 2 over all the draws.
    for (int draw = 0; draw < 8; ++draw) {
        // The two 5s count as one item, so two icons fall and not three.
        ctrl.ShowDropRewardItem({{5, 5, 7}});
        ASSERT_EQ(ctrl.GmeRoot->transform()->childCount(), 2);
        const std::vector<float> xs = FallingAt(ctrl.GmeRoot);
        ASSERT_EQ(xs.size(), 2u);
        // One on each side, from the slots c - s, c - 2s | c + s.
        const float s = half / 2.0f;
        // If half were 4, s would be 2: the left icon falls at c - 2 or c - 4, and the right one
        // at c + 2.
        EXPECT_TRUE(std::abs(xs[0] - (c.x - s)) < 1e-4f || std::abs(xs[0] - (c.x - 2 * s)) < 1e-4f) << xs[0];
        EXPECT_LT(std::abs(xs[1] - (c.x + s)), 1e-4f);
        for (int i = 0; i < 2; ++i) {
            const auto icon = ctrl.GmeRoot->transform()
                                  ->GetChild(i)
                                  ->gameObject()
                                  ->GetComponent<Battle::Controllers::BattleDropRewardItem>();
            // The fall starts at the top edge of the view and ends half a unit below its centre.
            EXPECT_FLOAT_EQ(icon->OPos.y, c.y + std::abs(c.y - t.y));
            EXPECT_FLOAT_EQ(icon->TarPos1.y, c.y - 0.5f);
            EXPECT_EQ(icon->TarPos1.z, -10.0f);
        }
    }
}

TEST_F(DropRewardTest, NothingFallsForNoItemsOrWithoutACameraAndTheDisplayListensOnlyWhileInitialised) {
    UseItems({{5, cfg::TypeQuality::R}});
    Vell::Ref<Vell::GameObject> root = Vell::GameObject::Create("RewardRoot");
    IconObject()->transform()->SetParent(root->transform(), false);
    // Init loads its root by this key, so the fake provider has to be installed first.
    Vell::FakeAssetProvider::Install({Battle::Test::Asset(BattleDropRewardCtrl::RewardRoot, root)});
    BattleDropRewardCtrl ctrl;
    ctrl.Disable();  // not initialised: nothing to undo
    const Vell::Task<void> init = ctrl.Init();
    // The fake asset is there at once, so Init finishes without a frame; the lines below rely on
    // that.
    ASSERT_TRUE(init.IsCompleted());
    ASSERT_TRUE(ctrl.IsInit && ctrl.GmeRoot.IsAlive());

    auto& game = GameArchitecture::Interface();
    game.SendEvent(Battle::Controllers::ShowDropRewardItem{});
    EXPECT_TRUE(FallingAt(ctrl.GmeRoot).empty());
    // The same item is sent with and without a camera, so the camera alone explains the
    // difference. An event that arrives without one must be ignored, not fail.
    Battle::BattleCamera::Instance->Camera = {};
    game.SendEvent(Battle::Controllers::ShowDropRewardItem{{5}});
    EXPECT_TRUE(FallingAt(ctrl.GmeRoot).empty());
    Battle::BattleCamera::Instance->Camera = camera;
    game.SendEvent(Battle::Controllers::ShowDropRewardItem{{5}});
    EXPECT_EQ(FallingAt(ctrl.GmeRoot).size(), 1u);

    // Keeps a handle of its own, so the object can still be checked after Disable.
    const Vell::Ref<Vell::GameObject> shown = ctrl.GmeRoot;
    ctrl.Disable();
    EXPECT_FALSE(ctrl.IsInit);
    // Destruction takes effect at the end of a frame, so a step of no length is needed before the
    // root counts as gone.
    Vell::Engine::Step(0.0f);
    EXPECT_FALSE(shown.IsAlive());
    game.SendEvent(Battle::Controllers::ShowDropRewardItem{{5}});  // heard no more
}

}  // namespace
}  // namespace App::Runtime::BattleScreens
