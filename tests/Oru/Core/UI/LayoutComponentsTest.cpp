/*
 * Tests the components that fit UI rects to the screen's safe area and the one that sets the
 * drawing order. The tests set up the screen and a small tree of rects, add the component, run
 * frames where its work is spread over them, and then read back anchors, sizes or sorting orders.
 * Several write a value by hand first, so that a refresh which should not happen would be seen
 * overwriting it.
 */
#include <gtest/gtest.h>

#include "Oru/Core/UI/Components/RectTransformSizeFitter.h"
#include "Oru/Core/UI/Components/SafeAreaAdapter.h"
#include "Oru/Core/UI/Components/UIOrder.h"
#include "Vell/Core/GameObject.h"
#include "Vell/Core/Log.h"
#include "Vell/Platform/Screen.h"
#include "Vell/Render/SpriteRenderer.h"
#include "Vell/UI/Canvas.h"
#include "tests/Support/EngineTest.h"

namespace Oru::Test {
namespace {

using namespace Oru::Core::UI::Components;
using Vell::Ref;
using Vell::Vector2;

class LayoutComponentsTest : public Vell::Test::EngineTest {
protected:
    // Without a parent the object stays at the top of the tree.
    static Ref<Vell::RectTransform> Rect(const std::string& name, const Ref<Vell::Transform>& parent = {}) {
        Ref<Vell::GameObject> g = Vell::GameObject::Create<Vell::RectTransform>(name);
        if (parent.IsSet()) g->transform()->SetParent(parent, false);
        return g->transform().As<Vell::RectTransform>();
    }
};

TEST_F(LayoutComponentsTest, SafeAreaBecomesTheAnchorsWhenItReadsAsFractions) {
    struct Case {
        int w, h;
        Vell::Rect safe;
        Vector2 min, max;
    };
    // These are the anchors a new rect starts with, so finding them afterwards shows that the
    // adapter wrote nothing. One bad value rejects the whole area: with x at -10 the other edges
    // are not applied either.
    const Vector2 untouched(0.5f, 0.5f);
    const std::vector<Case> cases = {
        {1080, 2280, {0, 120, 1080, 2040}, {0, 120.0f / 2280.0f}, {1, 2160.0f / 2280.0f}},
        {1080, 2280, {-10, 0, 1080, 2280}, untouched, untouched},  // a negative anchor
        {0, 2280, {0, 0, 0, 2280}, untouched, untouched},          // no screen
    };
    for (const Case& c : cases) {
        Vell::Screen::SetSize(c.w, c.h);
        Vell::Screen::SetSafeArea(c.safe);
        const auto rt = Rect("SafeArea");
        // The anchors are read with no frame in between, so the area must be applied while the
        // component is being added. In the first case the top is (120 + 2040) / 2280, about 0.947.
        rt->gameObject()->AddComponent<SafeAreaAdapter>();
        EXPECT_FLOAT_EQ(rt->anchorMin().x, c.min.x) << c.safe.x;
        EXPECT_FLOAT_EQ(rt->anchorMin().y, c.min.y) << c.safe.x;
        EXPECT_FLOAT_EQ(rt->anchorMax().x, c.max.x) << c.safe.x;
        EXPECT_FLOAT_EQ(rt->anchorMax().y, c.max.y) << c.safe.x;
    }
}

TEST_F(LayoutComponentsTest, AutoRefreshReappliesOnlyOnAChange) {
    Vell::Screen::SetSize(1080, 2280);
    Vell::Screen::SetSafeArea({0, 120, 1080, 2040});
    const auto rt = Rect("SafeArea");
    auto adapter = rt->gameObject()->AddComponent<SafeAreaAdapter>();
    rt->anchorMin(Vector2(0.3f, 0.3f));  // moved by hand
    Frames(1);
    EXPECT_FLOAT_EQ(rt->anchorMin().x, 0.3f);  // off: applied once, at creation
    adapter->autoRefresh = true;
    Frames(1);
    EXPECT_FLOAT_EQ(rt->anchorMin().x, 0.3f);  // on, but nothing changed
    // The change of orientation is enough to bring the safe area back, whose left edge at 0
    // replaces the 0.3 set by hand.
    Vell::Screen::SetOrientation(Vell::ScreenOrientation::LandscapeLeft);
    Frames(1);
    EXPECT_FLOAT_EQ(rt->anchorMin().x, 0.0f);
}

TEST_F(LayoutComponentsTest, TopFitterGrowsIntoTheUnsafeMarginOfItsTarget) {
    Vell::Screen::SetSize(1080, 2280);
    const auto root = Rect("Root");
    root->sizeDelta(Vector2(1080, 2280));
    const auto safe = Rect("SafeArea", root);
    safe->anchorMin(Vector2(0, 0.05f));
    safe->anchorMax(Vector2(1, 0.95f));
    // With stretched anchors a zero delta makes the rect fill its anchors: 90% of 2280, leaving
    // 114 at the top and at the bottom.
    safe->sizeDelta(Vector2(0, 0));
    const auto bar = Rect("Bar", safe);
    bar->sizeDelta(Vector2(100, 100));
    auto fitter = bar->gameObject()->AddComponent<RectTransformSizeFitter>();
    fitter->target = root;
    fitter->stretchMode = RectTransformSizeFitter::StretchMode::Top;
    Frames(4);
    // The bar's own 100 plus the top margin of 114. With the pivot at its lower edge and the
    // anchor at the safe area's top, a position of -100 puts the upper edge at 114, level with the
    // root's top.
    EXPECT_FLOAT_EQ(bar->rect().height, 214.0f);
    EXPECT_EQ(bar->anchorMin(), Vector2(0, 1));
    EXPECT_EQ(bar->pivot(), Vector2(0.5f, 0));
    // Its bottom stays where the bar ended inside the safe area; it grows out over the top margin.
    EXPECT_FLOAT_EQ(bar->anchoredPosition().y, -100.0f);
    EXPECT_FLOAT_EQ(bar->anchoredPosition().y + bar->rect().height, 2280.0f * 0.05f);

    const auto lone = Rect("Lone");
    const auto inner = Rect("Inner", lone);
    auto orphan = inner->gameObject()->AddComponent<RectTransformSizeFitter>();
    // The target is the direct parent and no safe area rect lies above Inner, so the fitter logs
    // an error instead of resizing.
    orphan->target = lone;
    Frames(4);
    EXPECT_TRUE(Vell::Log::Contains(Vell::LogLevel::Error, "Cannot apply - no _rtSafeArea found on Inner"));
}

TEST_F(LayoutComponentsTest, OrderRefreshesOnlyOnChangedValuesAndReachesRenderers) {
    const auto rt = Rect("Effect");
    const auto child = Rect("Sparks", rt);
    // Switched off before UIOrder is added, so the renderer is reached only if the search includes
    // inactive children.
    child->gameObject()->SetActive(false);
    auto renderer = child->gameObject()->AddComponent<Vell::SpriteRenderer>();
    auto order = rt->gameObject()->AddComponent<UIOrder>();
    Frames(1);
    const auto canvas = rt->gameObject()->GetComponent<Vell::Canvas>();
    ASSERT_TRUE(canvas.IsSet());
    EXPECT_TRUE(canvas->overrideSorting);
    // Written behind the component's back as a marker: setting the order to the 0 it already has
    // must leave the 7 alone, while a real change to 3 overwrites it.
    canvas->sortingOrder = 7;
    order->SortingOrder(0);  // unchanged
    EXPECT_EQ(canvas->sortingOrder, 7);
    order->SortingOrder(3);
    EXPECT_EQ(canvas->sortingOrder, 3);
    EXPECT_EQ(renderer->sortingOrder, 3);  // inactive ones too
}

}  // namespace
}  // namespace Oru::Test
