/*
 * Tests layout helpers, particle durations and text fitting against a scene small enough to work
 * out by hand. Most tests start from a fresh canvas and panel built by the fixture, move or resize
 * the panel through the helpers, and read the result back as world corners, insets or anchors.
 * With the canvas centred on the origin, its edges lie at -500 and 500 and those of the untouched
 * panel at -50 and 50, and the expected numbers follow from that. Label and ellipsis tests use a
 * fixed-width font, so measured widths do not depend on installed fonts.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "Oru/Core/Components/Common/ParticleExtension.h"
#include "Oru/Core/Extensions/Services/ComponentExtension.h"
#include "Oru/Core/Extensions/Services/RectTransformExtension.h"
#include "Oru/Core/Extensions/Services/TextExtension.h"
#include "Vell/Core/GameObject.h"
#include "Vell/UI/Canvas.h"
#include "Vell/UI/Clipboard.h"
#include "Vell/UI/Text.h"
#include "tests/Support/EngineTest.h"

namespace {

using namespace Oru::Core::Extensions;
using Vell::GameObject;
using Vell::RectTransform;
using Vell::Ref;
using Vell::Vector2;
using Vell::Vector3;
namespace RTE = RectTransformExtension;
using Edge = RTE::Edge;

// Compares each component within 0.001, since positions pass through float transforms. The label
// tells apart several checks in one test.
void ExpectVec(Vector2 actual, Vector2 expected, const char* what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-3f) << what;
}

// A 1000 x 1000 world-space canvas centred on the origin with a 100 x 100 panel in its
// middle (anchors and pivot at the centre).
class UIExtension : public Vell::Test::EngineTest {
protected:
    void SetUp() override {
        // The base set-up comes first, before any object is created.
        EngineTest::SetUp();
        const Ref<GameObject> canvasObject = GameObject::Create<RectTransform>("Canvas");
        // World space, so the canvas stays where it is put rather than on the screen.
        canvasObject->AddComponent<Vell::Canvas>()->renderMode = Vell::RenderMode::WorldSpace;
        canvas = canvasObject->transform().As<RectTransform>();
        canvas->sizeDelta({1000, 1000});
        canvas->position(Vector3::zero());
        panel = Rect("Panel", canvas);
    }
    static Ref<RectTransform> Rect(const char* name, const Ref<RectTransform>& parent) {
        Ref<RectTransform> rt = GameObject::Create<RectTransform>(name)->transform().As<RectTransform>();
        // With false the child keeps its local values instead of its world pose, so it lands at
        // the middle of the parent.
        rt->SetParent(parent, false);
        // The anchors coincide in one point, so the size delta is the actual size.
        rt->sizeDelta({100, 100});
        return rt;
    }
    Ref<RectTransform> canvas, panel;
};

TEST_F(UIExtension, AnchorAndPivotPresets) {
    RTE::SetAnchor(panel, AnchorPresets::StretchAll, 10, 20);
    ExpectVec(panel->anchoredPosition(), {10, 20}, "position");
    ExpectVec(panel->anchorMin(), {0, 0}, "min");
    ExpectVec(panel->anchorMax(), {1, 1}, "max");
    RTE::SetAnchor(panel, static_cast<AnchorPresets>(16), 3, 4);  // not a preset: only the position
    ExpectVec(panel->anchoredPosition(), {3, 4}, "position 16");
    ExpectVec(panel->anchorMax(), {1, 1}, "max 16");
    // Both anchors take x = 1 while y runs from 0 to 1: fixed to the right edge, stretched in
    // height.
    RTE::SetAnchor(panel, AnchorPresets::VerticalStretchRight, 0, 0);
    ExpectVec(panel->anchorMin(), {1, 0}, "vertical right min");
    ExpectVec(panel->anchorMax(), {1, 1}, "vertical right max");

    RTE::SetPivot(panel, PivotPresets::BottomRight);
    ExpectVec(panel->pivot(), {1, 0}, "pivot");
    // Not a preset, so the pivot from the previous call stays.
    RTE::SetPivot(panel, static_cast<PivotPresets>(9));
    ExpectVec(panel->pivot(), {1, 0}, "pivot 9");
    EXPECT_THROW(RTE::SetAnchor(Ref<RectTransform>(), 0, 1, 0, 1), Vell::ArgumentNullError);
}

TEST_F(UIExtension, SizeChangesAroundThePivot) {
    // The pivot is the point that stays put on resizing. Placing it in the bottom left corner
    // means that corner must not move.
    RTE::SetPivot(panel, PivotPresets::BottomLeft);
    const Vector3 bottomLeft = RTE::GetBottomLeftWorldCorner(panel);
    RTE::SetSize(panel, {200, 150});
    ExpectVec(RTE::GetSize(panel), {200, 150}, "size");
    EXPECT_EQ(RTE::GetBottomLeftWorldCorner(panel), bottomLeft);  // grows right and up only

    const Ref<RectTransform> centred = Rect("Centred", canvas);
    // With a central pivot the extra width is shared by both sides: 300 / 2 = 150 each way from
    // the origin, with the height left alone.
    RTE::SetWidth(centred, 300);
    EXPECT_NEAR(RTE::GetBottomLeftWorldCorner(centred).x, -150.0f, 1e-3f);
    EXPECT_NEAR(RTE::GetTopRightWorldCorner(centred).x, 150.0f, 1e-3f);
    EXPECT_FLOAT_EQ(RTE::GetHeight(centred), 100.0f);
    ExpectVec(centred->anchorMin(), {0.5f, 0.5f}, "anchors stay");
}

TEST_F(UIExtension, CornerPlacementAndWorldMeasures) {
    // The position is relative to the parent, whose centre is at the world origin, so local and
    // world values agree here.
    RTE::SetBottomLeftPosition(panel, {0, 0});
    EXPECT_EQ(RTE::GetBottomLeftWorldCorner(panel), Vector3(0, 0, 0));
    RTE::SetTopRightPosition(panel, {0, 0});
    EXPECT_EQ(RTE::GetTopRightWorldCorner(panel), Vector3(0, 0, 0));

    // Doubling the canvas scale separates world from local measures: the panel is still 100 wide
    // locally but 200 in the world.
    canvas->localScale({2, 2, 1});
    const Vell::Rect world = RTE::GetWorldRect(panel);
    EXPECT_FLOAT_EQ(world.width, 200.0f);
    EXPECT_FLOAT_EQ(world.x, RTE::GetBottomLeftWorldCorner(panel).x);
    ExpectVec(RTE::GetWorldSize(panel), {200, 200}, "world size");
    const Vector3 centre = RTE::WorldCenter(panel);
    const Bounds bounds = RTE::GetBounds(panel);
    EXPECT_NEAR(bounds.size.z, 0.015f, 1e-4f);  // a small depth along the normal
    EXPECT_NEAR(bounds.center.x, centre.x, 1e-3f);
    EXPECT_TRUE(RTE::IsInsideBoundary(panel, Bounds{centre, {1, 1, 1}}));
    // The panel reaches only 100 world units from its centre, so a unit box 500 to the right lies
    // clear of it.
    EXPECT_FALSE(RTE::IsInsideBoundary(panel, Bounds{centre + Vector3(500, 0, 0), {1, 1, 1}}));
}

TEST_F(UIExtension, LocalPointsAndPixels) {
    // The lower left corner maps to (0, 0): (-50 + 50) / 100 = 0 on both axes. The next line goes
    // the opposite way, where 1 gives 50 and 0.5 gives the centre, 0.
    ExpectVec(RTE::ConvertLocalPointToPointNormalizedBySize(panel, {-50, -50}), {0, 0}, "lower left");
    ExpectVec(RTE::ConvertPointNormalizedBySizeToLocalPoint(panel, {1, 0.5f}), {50, 0}, "back");
    // A point exactly on the edge counts as inside.
    EXPECT_TRUE(RTE::IsLocalPointInRect(panel, {-50, -50}));
    EXPECT_FALSE(RTE::IsLocalPointInRect(panel, {-50.5f, 0}));
    panel->sizeDelta({0, 0});
    EXPECT_TRUE(RTE::IsLocalPointInRect(panel, {0, 0}));  // 0 / 0 is not a number and passes
    panel->sizeDelta({100, 100});

    ExpectVec(RTE::GetPixelFromWorldPoint(panel, {0, 0, 0}), {50, 50}, "centre");
    // Pixels count from the lower left corner, and each axis is judged on its own: x = 60 is past
    // the edge at 50 and becomes -1, while y = 25 still gives 25 + 50 = 75.
    ExpectVec(RTE::GetPixelFromWorldPoint(panel, {60, 25, 0}), {-1, 75}, "beyond the right edge");
    ExpectVec(RTE::GetPixelFromWorldPoint(panel, {-60, -55, 0}), {-1, -1}, "left of and below it");
    // The lower left corners are at -50 and -500 on each axis, and -50 - (-500) = 450.
    ExpectVec(RTE::GetBottomLeftCornerDisplacementFromParentBottomLeftCorner(panel), {450, 450},
              "displacement");
}

TEST_F(UIExtension, InsetsFromEachParentEdge) {
    // The panel now spans x from 50 to 150 and y from -250 to -150. Left is 50 + 500 = 550, right
    // 500 - 150 = 350, top 500 + 150 = 650 and bottom -250 + 500 = 250.
    panel->anchoredPosition({100, -200});
    struct Case {
        Edge edge;
        float inset;
    };
    for (const Case c :
         {Case{Edge::Left, 550}, Case{Edge::Right, 350}, Case{Edge::Top, 650}, Case{Edge::Bottom, 250}})
        EXPECT_FLOAT_EQ(RTE::GetInsetFromParentEdge(panel, canvas, c.edge), c.inset)
            << static_cast<int>(c.edge);
    // 4 matches none of the four edges, and unlike an unknown preset it is an error.
    EXPECT_THROW(RTE::GetInsetFromParentEdge(panel, canvas, static_cast<Edge>(4)),
                 Vell::ArgumentOutOfRangeError);
}

TEST_F(UIExtension, PlacementFromAnEdgeKeepsTheAnchors) {
    // Only the size is given, so the present left inset of 450 is kept and the panel grows to the
    // right, from -50 to 250.
    RTE::SetSizeFromParentEdgeWithCurrentAnchors(panel, canvas, Edge::Left, 300);
    EXPECT_NEAR(RTE::GetInsetFromParentLeftEdge(panel, canvas), 450.0f, 1e-3f);
    EXPECT_NEAR(RTE::GetWidth(panel), 300.0f, 1e-3f);
    ExpectVec(panel->anchorMin(), {0.5f, 0.5f}, "min");
    ExpectVec(panel->anchorMax(), {0.5f, 0.5f}, "max");

    // The top edge goes to 500 - 30 = 470 and the bottom to 470 - 80 = 390. The anchors must still
    // be at the centre afterwards, not pulled to the edge.
    RTE::SetInsetAndSizeFromParentTopEdgeWithCurrentAnchors(panel, 30, 80);
    EXPECT_NEAR(RTE::GetInsetFromParentTopEdge(panel, canvas), 30.0f, 1e-3f);
    EXPECT_NEAR(RTE::GetHeight(panel), 80.0f, 1e-3f);
    ExpectVec(panel->anchorMax(), {0.5f, 0.5f}, "max after top");
}

TEST_F(UIExtension, ClampInsideTheCanvas) {
    panel->anchoredPosition({0, 100});
    RTE::TryClampPositionToParentBoundary(panel);
    ExpectVec(panel->anchoredPosition(), {0, 100}, "inside: unchanged");

    panel->anchoredPosition({0, -480});  // reaches 30 below the canvas
    RTE::TryClampPositionToParentBoundary(panel);
    // The panel is not merely pushed back to the border: it ends 20 units inside, with its bottom
    // edge at -480 and its size unchanged.
    EXPECT_NEAR(RTE::GetInsetFromParentBottomEdge(panel, canvas), 20.0f, 1e-3f);
    EXPECT_NEAR(RTE::GetHeight(panel), 100.0f, 1e-3f);
    ExpectVec(panel->anchorMin(), {0.5f, 0.5f}, "anchors kept");

    const Ref<RectTransform> loose =
        GameObject::Create<RectTransform>("Loose")->transform().As<RectTransform>();
    loose->anchoredPosition({0, -5000});
    RTE::TryClampPositionToParentBoundary(loose);  // no canvas above: nothing
    ExpectVec(loose->anchoredPosition(), {0, -5000}, "no canvas");
}

TEST_F(UIExtension, FillingTheParent) {
    // A pivot away from the centre makes the flag of MatchParentSize visible: true keeps it, false
    // resets it to the middle.
    RTE::SetPivot(panel, PivotPresets::TopLeft);
    panel->anchoredPosition({40, 40});
    RTE::MatchParentSize(panel, true);
    ExpectVec(panel->pivot(), {0, 1}, "pivot kept");
    ExpectVec(RTE::GetSize(panel), {1000, 1000}, "size");
    // The earlier offset of 40 is gone as well; equal size alone would not prove that the panel
    // covers the canvas.
    EXPECT_EQ(RTE::GetBottomLeftWorldCorner(panel), RTE::GetBottomLeftWorldCorner(canvas));
    RTE::MatchParentSize(panel, false);
    ExpectVec(panel->pivot(), {0.5f, 0.5f}, "pivot centred");

    const Ref<GameObject> plain = GameObject::Create("Plain");
    plain->transform()->SetParent(canvas, false);
    // An object created without a RectTransform yields an unset reference, not an error.
    EXPECT_FALSE(GameObjectExtension::GetRectTransform(plain).IsSet());
    // The call gives the object a RectTransform, and the lookup that follows must find the same
    // one that was returned.
    const Ref<RectTransform> stretched = GameObjectExtension::ToStretchParent(plain);
    EXPECT_EQ(GameObjectExtension::GetRectTransform(plain), stretched);
    ExpectVec(RTE::GetSize(stretched), {1000, 1000}, "stretched");
    EXPECT_EQ(ComponentExtension::GetRectTransform(canvas->gameObject()->GetComponent<Vell::Canvas>()),
              canvas);
    EXPECT_THROW(ComponentExtension::GetRectTransform(Ref<Vell::Component>()), Vell::ArgumentNullError);
}

TEST_F(UIExtension, LabelsFitTheirPreferredSize) {
    const Ref<Vell::UI::Text> label = panel->gameObject()->AddComponent<Vell::UI::Text>();
    // Preferred sizes come from the font metrics, so these are set before anything is measured.
    label->metrics = std::make_shared<Vell::FixedFontMetrics>(1.0f, 1.0f);
    label->fontSize = 10;
    label->text("abcd");
    TextExtension::FitPreferredWidth(label);
    EXPECT_FLOAT_EQ(panel->sizeDelta().x, label->preferredWidth());
    EXPECT_GT(panel->sizeDelta().x, 0.0f);
    // Fitting the width leaves the height at its initial 100; only FitPreferredBoth changes that
    // too.
    EXPECT_FLOAT_EQ(panel->sizeDelta().y, 100.0f);
    TextExtension::FitPreferredBoth(label);
    EXPECT_FLOAT_EQ(panel->sizeDelta().y, label->preferredHeight());
}

class ParticleDuration : public Vell::Test::EngineTest {};

TEST_F(ParticleDuration, LongestNonLoopingSystemWithItsDelay) {
    const Ref<GameObject> effect = GameObject::Create("Effect");
    effect->AddComponent<Vell::ParticleSystem>()->main.duration = 5;  // loops by default
    const Ref<GameObject> spark = GameObject::Create("Spark");
    spark->transform()->SetParent(effect->transform(), false);
    const Ref<Vell::ParticleSystem> sparks = spark->AddComponent<Vell::ParticleSystem>();
    sparks->main.loop = false;
    sparks->main.duration = 2;
    sparks->main.startDelay = 1;
    // The child lasts 2 + 1 = 3, less than the 5 of the root, which counts although it loops.
    EXPECT_FLOAT_EQ(GameObjectExtension::GetParticleSystemDuration(effect), 5.0f);
    sparks->main.duration = 5;
    // The start delay is added to the duration: 5 + 1 = 6 now exceeds the root.
    EXPECT_FLOAT_EQ(GameObjectExtension::GetParticleSystemDuration(effect), 6.0f);
    spark->SetActive(false);  // inactive descendants do not count
    EXPECT_FLOAT_EQ(GameObjectExtension::GetParticleSystemDuration(effect), 5.0f);
    // A null object has a duration of 0 and does not throw.
    EXPECT_FLOAT_EQ(GameObjectExtension::GetParticleSystemDuration(Ref<GameObject>()), 0.0f);
}

TEST(StringExtensionUI, EllipsisMeasuresEachCodeUnit) {
    const Vell::FixedFontMetrics font(1.0f, 1.0f);  // 10 per code unit at size 10
    struct Case {
        const char* input;
        float maxWidth;
        const char* expected;
    };
    // Six units of 10 fill 60 exactly, and an exact fit is not cut. Eight units need 80, so three
    // letters and three dots remain. A width of 5 is too small even for the dots, yet they are
    // returned whole. At 65, a fourth character would make 70, so three are kept.
    const Case cases[] = {
        {"abcdef", 60, "abcdef"},
        {"abcdefgh", 60, "abc..."},
        {"abcdefgh", 5, "..."},
        {"金币金币金币金币", 65, "金币金..."},
    };
    for (const Case& c : cases)
        EXPECT_EQ(StringExtension::Ellipsis(c.input, c.maxWidth, &font, 10), c.expected)
            << c.input << c.maxWidth;
    // The number after the font sets how many marks are appended: "a" and one "~" take 20 of 25,
    // and another letter would need 30.
    EXPECT_EQ(StringExtension::Ellipsis("abcdef", 25, u'~', &font, 1, 10), "a~");
    EXPECT_EQ(StringExtension::Ellipsis("ab", 25, u'~', &font, -1, 10), "ab");  // never cut
    // The same negative count passes on the line above, where the text fits; it is refused once a
    // cut is needed.
    EXPECT_THROW(StringExtension::Ellipsis("abcdef", 25, u'~', &font, -1, 10), Vell::ArgumentOutOfRangeError);
    EXPECT_THROW(StringExtension::Ellipsis("a", 1, nullptr, 10), Vell::ArgumentNullError);
    EXPECT_THROW(StringExtension::Ellipsis(std::nullopt, 1, &font, 10), Vell::ArgumentNullError);
}

TEST(StringExtensionUI, ClipboardRoundTrip) {
    // An in-memory clipboard is installed before the first copy, so the round trip neither needs
    // nor alters the clipboard of the machine.
    Vell::Clipboard::Install(std::make_shared<Vell::MemoryClipboard>());
    StringExtension::SystemCopy("邀请码 A1");
    EXPECT_EQ(StringExtension::SystemPaste(), "邀请码 A1");
}

}  // namespace
