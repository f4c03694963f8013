/*
 * Checks three separate helpers. The pet tests give PetAnimationCtrl a small pet table and fake
 * skeleton assets, then step frames and look at which anchor holds which model. The TypeHelper
 * test makes objects by name from a map and expects null for whatever does not fit. The drawing
 * tests read back the recorded GUI draws and push points through their matrices, so lines are
 * checked by where they land. Pet models load over frames and GUI state is global, so the first
 * group must step frames before it looks and the last resets the GUI around each test.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "App/Config/ConfigManager.h"
#include "App/Config/Gen/TableClasses.h"
#include "App/Config/TableWriter.h"
#include "App/Config/Tables.h"
#include "App/Runtime/Common/GameArchitecture.h"
#include "App/Runtime/Common/Queries/PetQueries.h"
#include "App/Runtime/Common/TypeHelper.h"
#include "App/Runtime/Common/Views/Drawing.h"
#include "App/Runtime/Common/Views/PetAnimationCtrl.h"
#include "Vell/Anim/SkeletonDataAsset.h"
#include "Vell/Assets/FakeAssetProvider.h"
#include "Vell/UI/ImmediateGui.h"
#include "Vell/UI/RectTransform.h"
#include "tests/Config/TableLoaders.h"
#include "tests/Support/EngineTest.h"

namespace App::Runtime::Common {
namespace {

using Vell::Ref;

// An empty cid stands for no battle pet, which is how each test starts. Setting it tells nobody;
// the test sends SetBattlePetEvent afterwards.
class FakePets final : public IBattlePetQueries {
public:
    std::optional<std::int32_t> BattlePetCid() const override { return cid; }
    std::optional<std::int32_t> cid;
};

// Builds a minimal skeleton with one slot and one animation. The name is pasted into the JSON as
// it is, so it must not contain quotes or backslashes.
Ref<Vell::Object> Skeleton(const std::string& name) {
    const std::string json = R"({"slots":[{"name":"body","attachment":")" + name +
                             R"(","box":[-50,0,100,150]}],"animations":{"idle":{"duration":1}}})";
    return Vell::SkeletonDataAsset::FromJson(std::vector<std::uint8_t>(json.begin(), json.end()), name);
}

// Two pets, one shown above the hero and one below, over a catalog whose
// second model arrives a few frames late.
class PetAnimationCtrlTest : public Vell::Test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        std::vector<cfg::Pets::PetCfg> rows(2);
        rows[0].ID = 1, rows[0].ModelRes = "Pet_Top", rows[0].PetShowPos = cfg::PetShowPosType::Top;
        rows[1].ID = 2, rows[1].ModelRes = "Pet_Bottom", rows[1].PetShowPos = cfg::PetShowPosType::Bottom;
        // Only the second pet gets a position and scale, chosen so that neither can be mistaken
        // for a default.
        rows[1].ModelPosition = {10, 20, 0};
        rows[1].ModelScale = {2, 2, 1};
        auto tables = std::make_shared<cfg::Tables>();
        tables->Load(ConfigTest::LoaderOf({{"pets_pet", cfg::WriteTable(rows)}}));
        Oru::App::Config::ConfigManager::SetTables(tables);
        std::vector<Vell::FakeAssetProvider::Item> items(2);
        items[0].key = "Pet_Top", items[0].object = Skeleton("Pet_Top"), items[0].kind = "skeleton";
        items[1].key = "Pet_Bottom", items[1].object = Skeleton("Pet_Bottom"), items[1].kind = "skeleton";
        // Pet 2 arrives after three frames. The tests step five, enough for either model to load,
        // so a model that is missing then was dropped and not just late.
        items[1].mode = Vell::FakeAssetProvider::Mode::AfterFrames, items[1].frames = 3;
        Vell::FakeAssetProvider::Install(std::move(items));
        pets = std::make_shared<FakePets>();
        GameArchitecture::Interface().RegisterUtility<IBattlePetQueries>(pets);

        auto root = Vell::GameObject::Create<Vell::RectTransform>("PetAni");
        // The root stays inactive until both anchors are set, so the component does not become
        // active while TopPoint and BottomPoint are still empty.
        root->SetActive(false);
        ctrl = root->AddComponent<PetAnimationCtrl>();
        ctrl->TopPoint = Vell::GameObject::Create<Vell::RectTransform>("Top")->transform();
        ctrl->BottomPoint = Vell::GameObject::Create<Vell::RectTransform>("Bottom")->transform();
        ctrl->TopPoint->SetParent(root->transform(), false);
        ctrl->BottomPoint->SetParent(root->transform(), false);
        root->SetActive(true);
    }
    // The holder under an anchor, by its name.
    static Ref<Vell::Transform> Holder(const Ref<Vell::Transform>& anchor, const std::string& name) {
        return anchor->Find(name);
    }

    std::shared_ptr<FakePets> pets;
    Ref<PetAnimationCtrl> ctrl;
};

TEST_F(PetAnimationCtrlTest, APetSitsAtItsRowsAnchorWithItsPlacementAndOnlyTheLatestLoadIsKept) {
    // Id 0 means no pet: nothing is loaded and the top anchor stays visible, unlike an id without
    // a row, tested at the end, which hides both.
    ctrl->SetPetData(0);
    Frames(5);
    EXPECT_FALSE(ctrl->_pet.IsSet());
    EXPECT_TRUE(ctrl->TopPoint->gameObject()->activeSelf());

    // The late model of pet 2 is overtaken by pet 1.
    ctrl->SetPetData(2);
    // Both calls come within one frame, so pet 2 is still loading when pet 1 is asked for. Its
    // model arrives during the five frames below and must not be attached.
    ctrl->SetPetData(1);
    Frames(5);
    EXPECT_EQ(ctrl->_cid, 1);
    EXPECT_TRUE(Holder(ctrl->TopPoint, "1").IsSet());
    EXPECT_FALSE(Holder(ctrl->BottomPoint, "2").IsSet());

    ctrl->SetPetData(2);
    Frames(5);
    const Ref<Vell::Transform> holder = Holder(ctrl->BottomPoint, "2");
    ASSERT_TRUE(holder.IsSet());
    EXPECT_FALSE(Holder(ctrl->TopPoint, "1").IsSet());  // the old model goes
    // The row's position and scale belong on the holder; the model is a child below it, named
    // after its asset.
    EXPECT_EQ(holder->localPosition(), Vell::Vector3(10, 20, 0));
    EXPECT_EQ(holder->localScale(), Vell::Vector3(2, 2, 1));
    const Ref<Vell::Transform> body = holder->Find("Pet_Bottom");
    ASSERT_TRUE(body.IsSet());
    EXPECT_TRUE(body->gameObject()->GetComponent<PetViewAni>().IsSet());
    EXPECT_EQ(body->gameObject()->layer(), 5);
    EXPECT_EQ(ctrl->_ani, body->gameObject()->GetComponent<Vell::SkeletonGraphic>());

    // A pet without a row hides both anchors and keeps no model.
    ctrl->SetPetData(77);
    Frames(5);
    EXPECT_FALSE(ctrl->TopPoint->gameObject()->activeSelf());
    EXPECT_FALSE(ctrl->BottomPoint->gameObject()->activeSelf());
    // Asks IsAlive, not IsSet, because the reference may still be filled while the object it
    // points to has been destroyed.
    EXPECT_FALSE(ctrl->_pet.IsAlive());
}

TEST_F(PetAnimationCtrlTest, FollowingTheBattlePetShowsEachNewPetAndIgnoresNone) {
    ctrl->SetPetData();
    Frames(5);
    EXPECT_FALSE(ctrl->_pet.IsSet());
    pets->cid = 1;
    // The event is sent without an id, so the controller has to ask the battle pet query, which is
    // why cid is set first.
    GameArchitecture::Interface().SendEvent(SetBattlePetEvent{});
    Frames(5);
    EXPECT_TRUE(Holder(ctrl->TopPoint, "1").IsSet());
    ctrl->SetPetData();  // a second call registers nothing more
    EXPECT_TRUE(ctrl->IsChangeEvnt);
    pets->cid = 2;
    GameArchitecture::Interface().SendEvent(SetBattlePetEvent{});
    Frames(5);
    EXPECT_EQ(ctrl->_cid, 2);
    EXPECT_TRUE(Holder(ctrl->BottomPoint, "2").IsSet());
}

struct Shape {
    virtual ~Shape() = default;
    virtual int Sides() const = 0;
};
struct Square : Shape {
    int Sides() const override { return 4; }
};
// Has no relation to Shape, so an entry listed under it gives the base check something to reject.
struct Other {};

TEST(TypeHelperTest, MakesOnlyListedTypesUnderTheBaseTheyWereListedAs) {
    const TypeHelper::TypeMap map = {{"Square", TypeHelper::Of<Square, Shape>()},
                                     {"Other", TypeHelper::Of<Other, Other>()}};
    EXPECT_EQ(TypeHelper::MakeType<Shape>(&map, "Square")->Sides(), 4);
    // Empty, blank, unknown and wrongly cased names must all give null, both on lookup and on
    // making. "square" beside the listed "Square" shows that case counts.
    for (const char* name : {"", "  \t", "Circle", "square"}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(TypeHelper::GetTypeByName(&map, name), nullptr);
        EXPECT_EQ(TypeHelper::MakeType<Shape>(&map, name), nullptr);
    }
    EXPECT_EQ(TypeHelper::MakeType<Shape>(nullptr, "Square"), nullptr);
    EXPECT_EQ(TypeHelper::MakeType<Shape>(&map, "Other"), nullptr);  // listed, but not a shape
    // Looking up a type does not depend on the base asked for, so "Other" is found here although
    // it could not be made as a Shape.
    EXPECT_EQ(TypeHelper::GetTypeByName(&map, "Other")->id, std::type_index(typeid(Other)));
}

class DrawingTest : public Vell::Test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Vell::GUI::Reset();
    }
    void TearDown() override {
        Vell::GUI::Reset();
        EngineTest::TearDown();
    }
    // Where the recorded draw puts a point of its texture's rectangle.
    static Vell::Vector2 Placed(const Vell::GUI::TextureDraw& d, float x, float y) {
        const Vell::Vector3 p = d.matrix.MultiplyPoint(Vell::Vector3(x, y, 0.0f));
        return {p.x, p.y};
    }
};

// The texture's middle line, from its left edge to its right, must run from A along B - A.
TEST_F(DrawingTest, ALineRunsFromItsFirstPointAlongTheSegmentAtItsWidth) {
    struct Case {
        const char* name;
        Vell::Vector2 a, b;
    };
    const Case cases[] = {
        {"right", {10, 20}, {40, 20}},
        {"down", {10, 20}, {10, 50}},
        {"up and left", {10, 20}, {-20, -10}},
        {"point", {5, 5}, {5, 5}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Vell::GUI::Reset();
        Drawing::DrawLine(c.a, c.b, 3.0f);
        ASSERT_EQ(Vell::GUI::Draws().size(), 1u);
        const Vell::GUI::TextureDraw& d = Vell::GUI::Draws()[0];
        // The texture is taken as a unit square at A, stretched by the matrix. For "right", A is
        // (10, 20), so the points (10, 20.5) and (11, 20.5) must land 30 apart in x, since 40 - 10
        // = 30, and 0 apart in y.
        const Vell::Vector2 from = Placed(d, c.a.x, c.a.y + 0.5f);
        const Vell::Vector2 to = Placed(d, c.a.x + 1.0f, c.a.y + 0.5f);
        EXPECT_NEAR(to.x - from.x, c.b.x - c.a.x, 1e-3f);
        EXPECT_NEAR(to.y - from.y, c.b.y - c.a.y, 1e-3f);
        // The square's left edge, one unit high, must come out as long as the line is wide. This
        // holds for "point" too, where the length is 0 but the width is still 3.
        const Vell::Vector2 top = Placed(d, c.a.x, c.a.y);
        const Vell::Vector2 bottom = Placed(d, c.a.x, c.a.y + 1.0f);
        EXPECT_NEAR((bottom - top).magnitude(), 3.0f, 1e-3f);
    }
}

TEST_F(DrawingTest, ARectangleIsItsDiagonalInTheContentColourAndTheGuiStateIsPutBack) {
    const Vell::Color red{1, 0, 0, 1};
    // Content colour and GUI colour differ on purpose: a draw without a colour must come out
    // green, and a blue one would show that the wrong state was used.
    Vell::GUI::contentColor() = Vell::Color{0, 1, 0, 1};
    Vell::GUI::color() = Vell::Color{0, 0, 1, 1};
    const Vell::Matrix4x4 before = Vell::GUI::matrix();
    // The rectangle starts at (2, 4) and is 6 wide and 8 high, so its diagonal runs to (8, 12) and
    // the unit step along the texture must become (6, 8).
    Drawing::DrawLine(Vell::Rect(2, 4, 6, 8));
    Drawing::DrawLine(Vell::Vector2(0, 0), Vell::Vector2(1, 1), red);
    ASSERT_EQ(Vell::GUI::Draws().size(), 2u);
    const auto& diagonal = Vell::GUI::Draws()[0];
    const Vell::Vector2 along = Placed(diagonal, 3, 4.5f) - Placed(diagonal, 2, 4.5f);
    EXPECT_NEAR(along.x, 6.0f, 1e-3f);
    EXPECT_NEAR(along.y, 8.0f, 1e-3f);
    EXPECT_EQ(diagonal.color.g, 1.0f);
    EXPECT_EQ(Vell::GUI::Draws()[1].color.r, 1.0f);
    // Both lines must share one texture, so drawing a line does not create a new one each time.
    EXPECT_EQ(diagonal.texture.get(), Vell::GUI::Draws()[1].texture.get());
    // Blue was set before the draws, one of which was red, so finding it here shows that the
    // colour was restored; the loop below does the same for the matrix.
    EXPECT_EQ(Vell::GUI::color().b, 1.0f);
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c) EXPECT_EQ(Vell::GUI::matrix()(r, c), before(r, c));
}

}  // namespace
}  // namespace App::Runtime::Common
