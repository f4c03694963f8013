/*
 * Checks the rectangle helpers against numbers worked out by hand. Most tests create
 * RectTransforms with the Rect helper, call one UIUtil function and compare sizes, anchors or
 * positions; the later ones add a canvas to cover text quads and screen point conversion. The
 * expected values rest on rectangles that have their pivot and anchors at the centre. Objects are
 * made anew in each test.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "Oru/Core/Utils/UIUtil.h"
#include "Vell/Core/GameObject.h"
#include "Vell/Platform/Screen.h"
#include "tests/Support/EngineTest.h"

namespace Oru::Test {

using Oru::Core::Utils::UIUtil;
using Vell::Vector2;
using Vell::Vector3;

class UIUtilTest : public Vell::Test::EngineTest {
protected:
    // The false passed to SetParent keeps the local values rather than the world position, so the
    // child sits centred on its parent. The expected values in the tests below count on that.
    static Vell::Ref<Vell::RectTransform> Rect(const std::string& name, Vector2 size,
                                               const Vell::Ref<Vell::RectTransform>& parent = {}) {
        auto rt = Vell::GameObject::Create<Vell::RectTransform>(name)->transform().As<Vell::RectTransform>();
        if (parent.IsSet()) rt->SetParent(parent, false);
        rt->sizeDelta(size);
        return rt;
    }
};

// The point is where the rectangle's centre lies. A 200 by 100 one at (50, 500) spans x from -50
// to 150, so it must shift by 50. At (1050, 1900) it reaches 1150 and 1950 on a 1080 by 1920
// screen, so the shift is (-70, -30).
TEST_F(UIUtilTest, ScreenRangeGivesTheShiftBackOnScreen) {
    Vell::Screen::SetSize(1080, 1920);
    struct Case {
        Vector2 size;
        Vector2 at;
        bool inside;
        Vector2 offset;
    };
    // When both sides stick out a single shift cannot cure both. Width 1200 at x 540 spans -60 to
    // 1140 and gives -60, from the right side; height 2000 at y 960 spans -40 to 1960 and gives
    // 40, from the bottom.
    const std::vector<Case> cases = {
        {{200, 100}, {50, 500}, false, {50, 0}},    {{200, 100}, {1050, 1900}, false, {-70, -30}},
        {{200, 100}, {100, 50}, true, {0, 0}},       // touching left and bottom
        {{200, 100}, {980, 1870}, true, {0, 0}},     // touching right and top
        {{1200, 100}, {540, 20}, false, {-60, 30}},  // both sides over: the right wins
        {{200, 2000}, {540, 960}, false, {0, 40}},   // both over vertically: the bottom wins
    };
    for (const Case& c : cases) {
        const auto rt = Rect("Tip", c.size);
        // Starts away from zero, so the cases that are inside also prove that the offset is
        // written as zero and not just left alone.
        Vector2 offset(9, 9);
        EXPECT_EQ(UIUtil::IsInScreenRange(*rt, c.at, offset), c.inside) << c.at.x << "," << c.at.y;
        EXPECT_FLOAT_EQ(offset.x, c.offset.x) << c.at.x << "," << c.at.y;
        EXPECT_FLOAT_EQ(offset.y, c.offset.y) << c.at.x << "," << c.at.y;
    }
}

// The child is 100 by 50 in the middle of 200 by 100, so it covers x from 50 to 150 and y from 25
// to 75. As shares of the parent both run from 0.25 to 0.75, which is where the anchors must land.
TEST_F(UIUtilTest, AnchorsMoveOntoTheRectangleWithoutMovingIt) {
    const auto parent = Rect("Parent", {200, 100});
    const auto child = Rect("Child", {100, 50}, parent);
    const Vector3 before = child->position();

    UIUtil::BringAnchorsToRectFor(Vell::Ref<Vell::Transform>(child));
    EXPECT_FLOAT_EQ(child->anchorMin().x, 0.25f);
    EXPECT_FLOAT_EQ(child->anchorMin().y, 0.25f);
    EXPECT_FLOAT_EQ(child->anchorMax().x, 0.75f);
    EXPECT_FLOAT_EQ(child->anchorMax().y, 0.75f);
    // Size and place must survive the change of anchors, which means the offsets have to be worked
    // out again with them.
    EXPECT_FLOAT_EQ(child->rect().width, 100);
    EXPECT_FLOAT_EQ(child->position().x, before.x);

    const auto top = Rect("Top", {30, 30});
    UIUtil::BringAnchorsToRectFor(Vell::Ref<Vell::Transform>(top));  // no rectangle above: the whole parent
    EXPECT_EQ(top->anchorMin(), Vector2(0, 0));
    EXPECT_EQ(top->anchorMax(), Vector2(1, 1));
    EXPECT_EQ(top->offsetMin(), Vector2(0, 0));
    EXPECT_EQ(top->offsetMax(), Vector2(0, 0));
}

// The anchors cover half of the 200 width and the full 100 height, so the rectangle must become
// 100 by 100 and its earlier 10 by 10 size no longer counts.
TEST_F(UIUtilTest, RectangleFillsItsAnchors) {
    const auto parent = Rect("Parent", {200, 100});
    const auto child = Rect("Child", {10, 10}, parent);
    child->anchorMin(Vector2(0, 0));
    child->anchorMax(Vector2(0.5f, 1));
    // Has a plain transform and no rectangle. In the list it shows that such entries are passed
    // over without upsetting the others.
    const Vell::Ref<Vell::Transform> plain = Vell::GameObject::Create("Plain")->transform();
    UIUtil::BringRectToAnchorsFor({Vell::Ref<Vell::Transform>(child), plain});
    EXPECT_FLOAT_EQ(child->rect().width, 100);
    EXPECT_FLOAT_EQ(child->rect().height, 100);
}

// Growth changes the size and shifts the centre by half as much. For Right the bar spans -50 to 50
// before; with width 120 and its centre at 10 it spans -50 to 70, so the left edge has stayed. The
// other edges mirror this.
TEST_F(UIUtilTest, GrowingTowardsAnEdgeKeepsTheOppositeEdge) {
    struct Case {
        UIUtil::Edge edge;
        Vector2 size;
        Vector2 moved;
    };
    const std::vector<Case> cases = {
        {UIUtil::Edge::Right, {120, 50}, {10, 0}},
        {UIUtil::Edge::Left, {120, 50}, {-10, 0}},
        {UIUtil::Edge::Top, {100, 70}, {0, 10}},
        {UIUtil::Edge::Bottom, {100, 70}, {0, -10}},
    };
    for (const Case& c : cases) {
        const auto rt = Rect("Bar", {100, 50});
        UIUtil::GrowSizeDirectionally(*rt, c.edge, 20);
        EXPECT_FLOAT_EQ(rt->rect().width, c.size.x);
        EXPECT_FLOAT_EQ(rt->rect().height, c.size.y);
        EXPECT_FLOAT_EQ(rt->localPosition().x, c.moved.x);
        EXPECT_FLOAT_EQ(rt->localPosition().y, c.moved.y);
    }
}

TEST_F(UIUtilTest, CharacterQuadsAreFoundOnlyForDrawnCharacters) {
    auto canvasObject = Vell::GameObject::Create<Vell::RectTransform>("Canvas");
    auto canvas = canvasObject->AddComponent<Vell::Canvas>();
    auto label = Rect("Label", {400, 100}, canvasObject->transform().As<Vell::RectTransform>());
    auto text = label->gameObject()->AddComponent<Vell::UI::Text>();
    text->text("AB");

    // "AB" has the indices 0 and 1, so 2 is the first one past the end and must give no value.
    EXPECT_FALSE(UIUtil::GetCharQuadVertsInObjectSpaceUnscaledByCanvas(*text, 2).has_value());
    // Taken while the canvas still has its first scale factor, as the scaled result is compared
    // with it later.
    const auto raw = UIUtil::GetCharQuadVertsInObjectSpaceUnscaledByCanvas(*text, 1);
    ASSERT_TRUE(raw.has_value());
    // Top-left, top-right, bottom-right, bottom-left.
    const auto& v = *raw;
    // Exact comparison is meant: neighbouring corners of an upright quad share a coordinate. The
    // two checks that follow rule out a flipped or empty quad.
    EXPECT_TRUE(v[0].position.y == v[1].position.y && v[1].position.x == v[2].position.x &&
                v[2].position.y == v[3].position.y && v[3].position.x == v[0].position.x);
    EXPECT_GT(v[0].position.y, v[3].position.y);
    EXPECT_GT(v[1].position.x, v[0].position.x);

    // A factor of 2 must halve the object space coordinates, which the check on the first corner's
    // x confirms.
    canvas->scaleFactor(2);
    const auto scaled = UIUtil::GetCharQuadVertsPositionsInObjectSpaceScaledByCanvas(*text, 1);
    ASSERT_TRUE(scaled.has_value());
    EXPECT_FLOAT_EQ((*scaled)[0].x, (*raw)[0].position.x / 2);

    const auto left = UIUtil::GetCharQuadCenterLeftPositionInWorldSpaceScaledByCanvas(*text, 1);
    const auto world = UIUtil::GetCharQuadVertsPositionsInWorldSpaceScaledByCanvas(*text, 1);
    ASSERT_TRUE(left && world);
    // The expected point is built from the extremes of the four corners, so it does not depend on
    // their order: smallest x, and y halfway between lowest and highest.
    float minX = (*world)[0].x, minY = (*world)[0].y, maxY = (*world)[0].y;
    for (const Vector3& p : *world) {
        minX = std::min(minX, p.x);
        minY = std::min(minY, p.y);
        maxY = std::max(maxY, p.y);
    }
    EXPECT_FLOAT_EQ(left->x, minX);
    EXPECT_FLOAT_EQ(left->y, (minY + maxY) / 2);
}

// The same point is converted twice with the same camera, and only the render mode changes. The
// canvas is centred at (540, 960), so in overlay mode, where world and screen units agree, that
// screen point is the local origin.
TEST_F(UIUtilTest, OverlayCanvasesConvertWithoutTheCamera) {
    auto canvasObject = Vell::GameObject::Create<Vell::RectTransform>("Canvas");
    auto canvas = canvasObject->AddComponent<Vell::Canvas>();
    const auto canvasRect = canvasObject->transform().As<Vell::RectTransform>();
    canvasRect->sizeDelta(Vector2(1080, 1920));
    canvasRect->position(Vector3(540, 960, 0));
    // Looks straight at the world origin, so the middle of the screen, (540, 960), stands for
    // world (0, 0).
    const Vell::OrthographicProjection camera(Vector3(0, 0, -10), 5, 1080, 1920);

    canvas->renderMode = Vell::RenderMode::ScreenSpaceOverlay;
    const auto overlay =
        UIUtil::ScreenPointToLocalPointInCanvas(*canvas, *canvasRect, &camera, Vector2(540, 960));
    ASSERT_TRUE(overlay.has_value());
    EXPECT_FLOAT_EQ(overlay->x, 0);
    EXPECT_FLOAT_EQ(overlay->y, 0);

    canvas->renderMode = Vell::RenderMode::ScreenSpaceCamera;
    const auto viaCamera =
        UIUtil::ScreenPointToLocalPointInCanvas(*canvas, *canvasRect, &camera, Vector2(540, 960));
    ASSERT_TRUE(viaCamera.has_value());
    // World x 0 lies 540 to the left of the canvas centre, hence -540. A result of 0 would mean
    // that the camera had been ignored here too.
    EXPECT_FLOAT_EQ(viaCamera->x, -540);  // the camera looks at the world origin
}

}  // namespace Oru::Test
