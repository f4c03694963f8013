/*
 * Checks the geometry of RectTransform: how anchors, pivot, size delta and anchored position yield
 * a local rectangle, world corners and edge offsets. Parameterised cases set up a small parent and
 * child and compare the results with hand-computed numbers. A second group reads a rectangle
 * first, changes something above or around it, and reads it again, so that a stale stored value is
 * caught. The remaining tests cover the canvas root, scaling, resizing, and the setters that work
 * from an edge, a size or a local position.
 */
#include "Vell/UI/RectTransform.h"

#include <functional>
#include <ostream>
#include <string>

#include <gtest/gtest.h>

#include "tests/Vell/UI/UiFixture.h"

namespace Vell::Test {
namespace {

// A row of inputs followed by expected outputs. The rectangle is relative to the child's pivot,
// the corners are in world space, and the offsets are measured from the anchors to the child's
// lower left and upper right corners.
struct RectCase {
    const char* name;
    // Size is the parent's size times (anchorMax - anchorMin) plus sizeDelta. With equal anchors
    // the first term vanishes and sizeDelta is the size itself; with stretched anchors it is a
    // difference from the parent.
    Vector2 anchorMin, anchorMax, pivot, sizeDelta, anchoredPosition;
    Rect rect;
    Vector2 bottomLeft, topRight;  // world corners under a 200x100 parent centred at the origin
    Vector2 offsetMin, offsetMax;
};

class RectTransformMaths : public UiTest, public ::testing::WithParamInterface<RectCase> {};

TEST_P(RectTransformMaths, RectCornersAndOffsets) {
    const RectCase& c = GetParam();
    // The parent has no parent of its own and stays at the origin, so it spans (-100, -50) to
    // (100, 50) and world coordinates equal its local ones.
    Ref<GameObject> parent = GameObject::Create<RectTransform>("Parent");
    Rt(parent)->sizeDelta({200, 100});
    Ref<GameObject> child =
        Node("Child", parent, c.anchorMin, c.anchorMax, c.anchoredPosition, c.sizeDelta, c.pivot);
    Ref<RectTransform> rt = Rt(child);

    EXPECT_EQ(rt->rect(), c.rect);
    // Corners run clockwise from the bottom left: bottom left, top left, top right, bottom right.
    // Converting to Vector2 drops the z value.
    const auto corners = rt->GetWorldCorners();
    EXPECT_EQ(Vector2(corners[0]), c.bottomLeft);
    EXPECT_EQ(Vector2(corners[1]), Vector2(c.bottomLeft.x, c.topRight.y));
    EXPECT_EQ(Vector2(corners[2]), c.topRight);
    EXPECT_EQ(Vector2(corners[3]), Vector2(c.topRight.x, c.bottomLeft.y));
    // offsetMin is anchoredPosition - sizeDelta * pivot, and offsetMax is anchoredPosition +
    // sizeDelta * (1 - pivot). For TopLeft that gives (10, -5 - 30) = (10, -35) and (10 + 50, -5)
    // = (60, -5).
    EXPECT_EQ(rt->offsetMin(), c.offsetMin);
    EXPECT_EQ(rt->offsetMax(), c.offsetMax);
}

// Take Stretched: 200 - 20 and 100 - 10 give a size of 180x90, and the central pivot puts the
// rectangle's origin at (-90, -45). In BottomStretch the anchors span the width but meet on the
// lower edge at y = -50; an anchored y of 10 puts the pivot at -40, which is also the bottom
// because the pivot's y is 0. RightPivot has the pivot on the right edge, so the rectangle extends
// to the left, from -40 to 0.
INSTANTIATE_TEST_SUITE_P(Cases, RectTransformMaths,
                         ::testing::Values(RectCase{"Centred",
                                                    {.5f, .5f},
                                                    {.5f, .5f},
                                                    {.5f, .5f},
                                                    {40, 20},
                                                    {10, 5},
                                                    {-20, -10, 40, 20},
                                                    {-10, -5},
                                                    {30, 15},
                                                    {-10, -5},
                                                    {30, 15}},
                                           RectCase{"Stretched",
                                                    {0, 0},
                                                    {1, 1},
                                                    {.5f, .5f},
                                                    {-20, -10},
                                                    {0, 0},
                                                    {-90, -45, 180, 90},
                                                    {-90, -45},
                                                    {90, 45},
                                                    {10, 5},
                                                    {-10, -5}},
                                           RectCase{"TopLeft",
                                                    {0, 1},
                                                    {0, 1},
                                                    {0, 1},
                                                    {50, 30},
                                                    {10, -5},
                                                    {0, -30, 50, 30},
                                                    {-90, 15},
                                                    {-40, 45},
                                                    {10, -35},
                                                    {60, -5}},
                                           RectCase{"BottomStretch",
                                                    {0, 0},
                                                    {1, 0},
                                                    {.5f, 0},
                                                    {0, 40},
                                                    {0, 10},
                                                    {-100, 0, 200, 40},
                                                    {-100, -40},
                                                    {100, 0},
                                                    {0, 10},
                                                    {0, 50}},
                                           RectCase{"RightPivot",
                                                    {.5f, .5f},
                                                    {.5f, .5f},
                                                    {1, .5f},
                                                    {40, 20},
                                                    {0, 0},
                                                    {-40, -10, 40, 20},
                                                    {-40, -10},
                                                    {0, 10},
                                                    {-40, -10},
                                                    {0, 10}}),
                         [](const auto& info) { return std::string(info.param.name); });

// A rectangle once asked for is kept; each change above it or of its place in
// the tree must give the rectangle a fresh tree of the same shape gives.
struct KeptRectCase {
    const char* name;
    // Receives the three nested objects after the child's rectangle has been read once, and alters
    // one of them or its place in the tree.
    std::function<void(const Ref<GameObject>& root, const Ref<GameObject>& parent, const Ref<GameObject>& child)>
        change;
    // The child's expected local rectangle after the change. The child fills its parent, so apart
    // from the cases that alter the child itself this is also the parent's rectangle.
    Rect child;
};

// Gives the change functions below typed access to an object's rectangle.
Ref<RectTransform> RectOf(const Ref<GameObject>& g) {
    return g->transform().As<RectTransform>();
}

// The test framework finds this by its name and argument type and uses it to show a case by name
// in its output; the struct has no stream operator of its own.
void PrintTo(const KeptRectCase& c, std::ostream* os) {
    *os << c.name;
}

class KeptRectangles : public UiTest, public ::testing::WithParamInterface<KeptRectCase> {};

TEST_P(KeptRectangles, FollowEveryChangeAbove) {
    Ref<GameObject> root = GameObject::Create<RectTransform>("Root");
    Rt(root)->sizeDelta({200, 100});
    // Parent stretches over Root with a margin, giving 180x90, and Child fills Parent. A change to
    // Root must therefore travel through two levels to reach Child.
    Ref<GameObject> parent = Node("Parent", root, {0, 0}, {1, 1}, {0, 0}, {-20, -10});
    Ref<GameObject> child = Node("Child", parent, {0, 0}, {1, 1}, {0, 0}, {0, 0});
    // This read is part of the setup and not just a sanity check: it makes the child compute its
    // rectangle before the change. Without it the later read would be the first one and could not
    // reveal a stale value.
    ASSERT_EQ(Rt(child)->rect(), Rect(-90, -45, 180, 90));
    GetParam().change(root, parent, child);
    EXPECT_EQ(Rt(child)->rect(), GetParam().child);
}

// The numbers follow from the size rule, with Parent's sizeDelta of (-20, -10). RootResized gives
// 300 - 20 = 280. Narrowing the anchors to half the width gives 100 - 20 = 80. Moving the left
// offset by 10 takes 180 down to 170. A wider root gives 400 - 20 = 380. Under a central pivot the
// origin is minus half the size each time.
INSTANTIATE_TEST_SUITE_P(
    Changes, KeptRectangles,
    ::testing::Values(
        KeptRectCase{"RootResized", [](auto& r, auto&, auto&) { RectOf(r)->sizeDelta({300, 100}); },
                     Rect(-140, -45, 280, 90)},
        KeptRectCase{"ParentAnchorsNarrowed", [](auto&, auto& p, auto&) { RectOf(p)->anchorMax({0.5f, 1}); },
                     Rect(-40, -45, 80, 90)},
        KeptRectCase{"ParentOffsetMoved",
                     [](auto&, auto& p, auto&) { RectOf(p)->offsetMin(RectOf(p)->offsetMin() + Vector2(10, 0)); },
                     Rect(-85, -45, 170, 90)},
        KeptRectCase{"ParentInsetFromAnEdge",
                     [](auto&, auto& p, auto&) {
                         // Fixes the width at 50 and leaves the vertical axis stretched, so the
                         // height remains 90.
                         RectOf(p)->SetInsetAndSizeFromParentEdge(RectTransform::Edge::Left, 0, 50);
                     },
                     Rect(-25, -45, 50, 90)},
        KeptRectCase{"ChildPivotMoved", [](auto&, auto&, auto& c) { RectOf(c)->pivot({0, 0}); },
                     Rect(0, 0, 180, 90)},
        KeptRectCase{"ChildMovedUnderTheRoot",
                     [](auto& r, auto&, auto& c) { c->transform()->SetParent(r->transform(), false); },
                     Rect(-100, -50, 200, 100)},
        KeptRectCase{"ParentMovedUnderAWiderRoot",
                     [](auto&, auto& p, auto&) {
                         // Passing false to SetParent keeps the anchoring values rather than the
                         // world position, so Parent is laid out afresh against the 400 wide
                         // rectangle. Keeping the world position would have to alter those values.
                         Ref<GameObject> wide = GameObject::Create<RectTransform>("Wide");
                         RectOf(wide)->sizeDelta({400, 100});
                         p->transform()->SetParent(wide->transform(), false);
                     },
                     Rect(-190, -45, 380, 90)},
        KeptRectCase{"ParentMovedOutOfAnyRectangle",
                     [](auto&, auto& p, auto&) { p->transform()->SetParent(Ref<Transform>{}, false); },
                     Rect(10, 5, -20, -10)}),
    [](const ::testing::TestParamInfo<KeptRectCase>& info) { return std::string(info.param.name); });

// The fixture's canvas has its lower left corner at the world origin, unlike the free-standing
// parents in the other tests, which are centred on it.
TEST_F(UiTest, StretchedChildFillsThePortraitRoot) {
    Ref<GameObject> child = Fill("Full", canvasObject);
    EXPECT_EQ(Rt(child)->rect().size(), Vector2(1080, 2160));
    const auto c = Rt(child)->GetWorldCorners();
    EXPECT_EQ(Vector2(c[0]), Vector2(0, 0));
    EXPECT_EQ(Vector2(c[2]), Vector2(1080, 2160));
}

TEST_F(UiTest, WorldCornersFollowAScaledMovedParent) {
    Ref<GameObject> parent = GameObject::Create<RectTransform>("Parent");
    Rt(parent)->sizeDelta({200, 100});
    // The child's pivot lies at (10, 5) in the parent, which becomes (100 + 2 * 10, 2 * 5) = (120,
    // 10) in the world. Its half size of 20x10 doubles to 40x20, giving corners (80, -10) and
    // (160, 30).
    Rt(parent)->localScale({2, 2, 1});
    Rt(parent)->anchoredPosition({100, 0});
    Ref<GameObject> child = Node("Child", parent, {.5f, .5f}, {.5f, .5f}, {10, 5}, {40, 20});
    const auto c = Rt(child)->GetWorldCorners();
    EXPECT_EQ(Vector2(c[0]), Vector2(80, -10));
    EXPECT_EQ(Vector2(c[2]), Vector2(160, 30));
}

TEST_F(UiTest, ChildrenKeepTheirAnchoringWhenTheParentResizes) {
    Ref<GameObject> parent = GameObject::Create<RectTransform>("Parent");
    Rt(parent)->sizeDelta({200, 100});
    Ref<GameObject> corner = Node("Corner", parent, {0, 1}, {0, 1}, {10, -5}, {50, 30}, {0, 1});
    Ref<GameObject> stretch = Node("Stretch", parent, {0, 0}, {1, 1}, {0, 0}, {-20, -10});
    // Resized after the children exist, so they must follow without being touched. The parent's
    // top left corner is now (-200, 150), and the offset (10, -5) puts the corner child at (-190,
    // 145), while the stretched one becomes 400 - 20 by 300 - 10.
    Rt(parent)->sizeDelta({400, 300});
    EXPECT_EQ(Vector2(Rt(corner)->GetWorldCorners()[1]), Vector2(-190, 145));
    EXPECT_EQ(Rt(stretch)->rect().size(), Vector2(380, 290));
    EXPECT_EQ(Rt(corner)->anchoredPosition(), Vector2(10, -5));
}

TEST_F(UiTest, InsetFromEdgeAnchorsToThatEdgeAndKeepsTheOtherAxis) {
    Ref<GameObject> parent = GameObject::Create<RectTransform>("Parent");
    Rt(parent)->sizeDelta({200, 100});
    Ref<GameObject> child = Node("Child", parent, {.2f, .3f}, {.8f, .7f}, {0, 0}, {0, 0});
    Ref<RectTransform> rt = Rt(child);

    // Both horizontal anchors collapse onto the left edge, x = 0, while the vertical ones keep .3
    // and .7. The left side then lies at -100 + 10 = -90.
    rt->SetInsetAndSizeFromParentEdge(RectTransform::Edge::Left, 10, 50);
    EXPECT_EQ(rt->anchorMin(), Vector2(0, .3f));
    EXPECT_EQ(rt->anchorMax(), Vector2(0, .7f));
    EXPECT_FLOAT_EQ(rt->GetWorldCorners()[0].x, -90.0f);
    EXPECT_FLOAT_EQ(rt->rect().width, 50.0f);

    // The top edge is at 50, so an inset of 5 gives 45. The earlier horizontal inset must survive
    // this call, which the check after the resize confirms.
    rt->SetInsetAndSizeFromParentEdge(RectTransform::Edge::Top, 5, 20);
    EXPECT_FLOAT_EQ(rt->GetWorldCorners()[1].y, 45.0f);
    // Insets are held relative to the edges, so a larger parent moves the child outward: -150 + 10
    // = -140 and 100 - 5 = 95.
    Rt(parent)->sizeDelta({300, 200});
    EXPECT_FLOAT_EQ(rt->GetWorldCorners()[0].x, -140.0f);
    EXPECT_FLOAT_EQ(rt->GetWorldCorners()[1].y, 95.0f);
}

TEST_F(UiTest, SizeWithCurrentAnchorsAndLocalMovesStayConsistent) {
    Ref<GameObject> parent = GameObject::Create<RectTransform>("Parent");
    Rt(parent)->sizeDelta({200, 100});
    Ref<GameObject> child = Node("Child", parent, {0, 0}, {1, 1}, {0, 0}, {0, 0});
    // Anchors stay stretched and sizeDelta absorbs the difference: 150 - 200 = -50. The width will
    // therefore still follow the parent if it is resized later.
    Rt(child)->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, 150);
    EXPECT_EQ(Rt(child)->sizeDelta(), Vector2(-50, 0));
    EXPECT_FLOAT_EQ(Rt(child)->rect().width, 150.0f);

    // A move by local position (as a tween does) is a move of the anchored position.
    Ref<GameObject> corner = Node("Corner", parent, {0, 1}, {0, 1}, {10, -5}, {50, 30}, {0, 1});
    // The anchor point is the parent's top left, (-100, 50), and local positions are measured from
    // its centre. So (-80, 45) is an anchored position of (20, -5), and z passes through
    // unchanged.
    Rt(corner)->localPosition({-80, 45, 3});
    EXPECT_EQ(Rt(corner)->anchoredPosition(), Vector2(20, -5));
    EXPECT_FLOAT_EQ(Rt(corner)->anchoredPosition3D().z, 3.0f);
}

}  // namespace
}  // namespace Vell::Test
