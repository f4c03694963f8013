/*
 * Checks labels whose text contains clickable links, from the patterns that find them to the boxes
 * that catch clicks. A test registers handlers with OnClick, calls mesh() to build the glyphs and
 * link spans, then clicks at points taken from the spans' boxes. The order matters: spans come
 * from the last build that got as far as the links, while the word given to a handler is cut from
 * the text the label holds at the time of the click. The pool test at the end stands apart and
 * uses no label.
 */
#include <gtest/gtest.h>
#include <string>

#include "Oru/Core/Components/UI/Hypertext/HypertextBase.h"
#include "Vell/Core/Exception.h"
#include "Vell/Core/GameObject.h"
#include "Vell/Core/Log.h"
#include "Vell/Platform/Screen.h"
#include "Vell/UI/Canvas.h"
#include "Vell/UI/FontMetrics.h"
#include "Vell/UI/RectTransform.h"
#include "tests/Support/EngineTest.h"

namespace Oru::Test {
namespace {

using namespace Oru::Core::Components::UI::Hypertext;
using Vell::Ref;
using Strings = std::vector<std::string>;

// Labels with a fixed advance of one em (20 units) per code unit, under an overlay canvas.
class HypertextTest : public Vell::Test::EngineTest {
protected:
    // Builds a label of the given type and width. The canvas object is created on the first call
    // and shared by later labels of the same test. Metrics and font size are set before the text,
    // so widths can be worked out by hand: four letters take 4 * 20 = 80 units.
    template <class T>
    Ref<T> Label(const std::string& text, float width) {
        Vell::Screen::SetSize(1080, 1920);
        if (!canvas_.IsSet()) canvas_ = Vell::GameObject::Create<Vell::RectTransform>("Canvas");
        canvas_->AddComponent<Vell::Canvas>();
        Ref<Vell::GameObject> g = Vell::GameObject::Create<Vell::RectTransform>("Label");
        g->transform()->SetParent(canvas_->transform(), false);
        g->transform().As<Vell::RectTransform>()->sizeDelta(Vell::Vector2(width, 200));
        Ref<T> label = g->AddComponent<T>();
        label->metrics = std::make_shared<Vell::FixedFontMetrics>(1.0f, 1.0f);
        label->fontSize = 20;
        label->text(text);
        return label;
    }
    // Clicks at a point of the label's local space.
    static void Click(const Ref<HypertextBase>& label, Vell::Vector2 local) {
        // The canvas is an overlay, so a transformed point can serve directly as a screen position
        // and its z is dropped.
        const Vell::Vector3 screen = label->transform()->TransformPoint(Vell::Vector3(local.x, local.y, 0));
        Vell::PointerEventData e;
        e.position = Vell::Vector2(screen.x, screen.y);
        label->OnPointerClick(e);
    }
    static Vell::Vector2 Centre(const Vell::Rect& r) { return {r.x + r.width / 2, r.y + r.height / 2}; }
    Ref<Vell::GameObject> canvas_;
};

// Both patterns match the word "shop", so two spans cover the same glyphs and one click reaches
// both handlers. The last check reads vertex 36: a glyph has six vertices and spaces have none, so
// "see" and "the" take the first six glyphs and the seventh is the "s" of the link.
TEST_F(HypertextTest, PatternLinksAreRecolouredAndClickedWordForWord) {
    auto label = Label<RegexHypertext>("see the shop now", 1000);
    Strings got;
    label->OnClick("shop", Vell::Color(0, 1, 0, 1), [&](const std::string& s) { got.push_back("1:" + s); });
    label->OnClick("sh\\w+", Vell::Color(0, 0, 1, 1), [&](const std::string& s) { got.push_back("2:" + s); });
    // The result is not needed here; the call forces the build that fills Spans().
    label->mesh();
    ASSERT_EQ(label->Spans().size(), 2u);
    ASSERT_EQ(label->Spans()[0].BoundingBoxes.size(), 1u);
    const Vell::Rect box = label->Spans()[0].BoundingBoxes[0];
    EXPECT_NEAR(box.width, 4 * 20.0f, 0.01f);
    Click(label, Centre(box));
    EXPECT_EQ(got, (Strings{"1:shop", "2:shop"}));  // both, in registration order
    got.clear();
    // 30 units left of the box is one and a half characters: past the space and onto the "e" of
    // "the", which belongs to no link.
    Click(label, Vell::Vector2(box.x - 30, Centre(box).y));
    EXPECT_TRUE(got.empty());
    // The later pattern's colour is what the glyphs show.
    EXPECT_EQ(label->mesh().vertices()[6 * 6].color.b, 255);
}

// A width of 220 holds 220 / 20 = 11 characters. "aaaa bbbbbb" fills the first line exactly and
// "cccc" wraps, so one match is split over two boxes.
TEST_F(HypertextTest, AWrappedLinkHasOneBoxPerLineAndTheGapCallsNothing) {
    auto label = Label<RegexHypertext>("aaaa bbbbbb cccc", 220);  // eleven units a line
    Strings got;
    label->OnClick("bbbbbb cccc", [&](const std::string& s) { got.push_back(s); });
    label->mesh();
    ASSERT_EQ(label->Spans().size(), 1u);
    const auto& boxes = label->Spans()[0].BoundingBoxes;
    ASSERT_EQ(boxes.size(), 2u);
    // Local y grows upwards, so the first line has the larger y.
    EXPECT_GT(boxes[0].y, boxes[1].y);
    // One character beyond the end of the second line, at that line's height: a point that neither
    // box may cover.
    Click(label, Vell::Vector2(boxes[1].x + boxes[1].width + 20, Centre(boxes[1]).y));
    EXPECT_TRUE(got.empty());
    // Clicking either part of a wrapped link stands for the whole of it, so the handler gets both
    // words and not just the one that was hit.
    Click(label, Centre(boxes[1]));
    EXPECT_EQ(got, (Strings{"bbbbbb cccc"}));
}

TEST_F(HypertextTest, ColourTagsLinkTheWholePairInTheColourTheyName) {
    struct Case {
        std::string value;
        Vell::Color32 color;
        bool markup;  // whether the label's own markup takes the tag (else it shows as text)
    };
    const std::vector<Case> cases = {
        {"#ff0000", {255, 0, 0, 255}, true},
        {"red", {255, 0, 0, 255}, true},
        {"blue", {0, 0, 255, 255}, true},
        {"darkblue", {255, 255, 255, 255}, false},  // DarkBlue needs its inner capital
        {"#zz", {255, 0, 255, 255}, false},         // unreadable: magenta
    };
    for (const Case& c : cases) {
        const std::string text = "go <color=" + c.value + ">here</color>!";
        auto label = Label<ColorTagHypertext>(text, 1000);
        Strings got;
        label->OnClick([&](const std::string& s) { got.push_back(s); });
        const auto& mesh = label->mesh();
        if (c.markup) {
            ASSERT_EQ(mesh.vertices().size(), 7u * 6u) << c.value;  // tags and spaces have no glyphs
        }
        // Picks a glyph inside the link. With the tag taken as markup, "g" and "o" come first and
        // glyph 2 is the "h" of "here". With the tag shown as text, glyph 2 is the "<" and glyph 3
        // the "c" of "color".
        const Vell::Color32 shown = mesh.vertices()[(c.markup ? 2 : 3) * 6].color;
        EXPECT_EQ(shown.r, c.color.r) << c.value;
        EXPECT_EQ(shown.g, c.color.g) << c.value;
        EXPECT_EQ(shown.b, c.color.b) << c.value;
        ASSERT_EQ(label->Spans().size(), 1u);
        Click(label, Centre(label->Spans()[0].BoundingBoxes[0]));
        // The handler receives the whole match with both tags, even when the tags are not drawn.
        EXPECT_EQ(got, (Strings{"<color=" + c.value + ">here</color>"}));
        Ref<Vell::Object> dead = label->gameObject();
        // Removes this pass's label at once, so the next one does not share the canvas with it.
        Vell::Object::DestroyImmediate(dead);
    }
}

// "x*" matches "abc" with length zero, and a link without characters is refused with an exception.
// Reaching ADD_FAILURE means the build accepted it.
TEST_F(HypertextTest, PatternsMatchingNothingVisibleEndTheBuild) {
    auto label = Label<RegexHypertext>("abc", 1000);
    label->OnClick("x*", [](const std::string&) {});
    try {
        label->mesh();
        ADD_FAILURE() << "an empty match was taken as a link";
    } catch (const Vell::ArgumentOutOfRangeError& e) {
        // Names the argument, as every argument failure does.
        EXPECT_EQ(std::string(e.what()), "The link runs past the text (Parameter 'length')");
    }
}

TEST_F(HypertextTest, AnEmptyTextEndsTheBuildBeforeTheLinks) {
    auto label = Label<RegexHypertext>("see the shop", 1000);
    Strings got;
    label->OnClick("shop", [&](const std::string& s) { got.push_back(s); });
    label->mesh();
    ASSERT_EQ(label->Spans().size(), 1u);
    // Taken by value on purpose: the test goes on clicking at this place after the text has
    // changed.
    const Vell::Rect box = label->Spans()[0].BoundingBoxes[0];
    label->OnClick("x*", [](const std::string&) {});  // would fail on any text
    // With an empty text the build stops before it looks for links. The pattern just added
    // therefore does not throw, and the span from the previous build is still listed.
    label->text("");
    EXPECT_EQ(label->mesh().vertices().size(), 0u);
    ASSERT_EQ(label->Spans().size(), 1u);
    Click(label, Centre(box));
    EXPECT_TRUE(got.empty());  // its text is gone
    EXPECT_TRUE(
        Vell::Log::Contains(Vell::LogLevel::Error, "The link at 8 runs past the label's current text"));

    // No mesh() call follows, so the old span, starting at 8 with length 4, is still in use. It
    // fits the new 16 characters and cuts out "shop".
    label->text("see the shopping");  // an older box that still fits calls with the new text
    Click(label, Centre(box));
    EXPECT_EQ(got, (Strings{"shop"}));
}

TEST_F(HypertextTest, PoolFlagsAReleaseOfTheElementOnTop) {
    ObjectPool<std::shared_ptr<int>> pool;
    auto a = pool.Get();
    pool.Release(a);
    // Releasing the same element twice is logged but still counted: one element was ever created,
    // while two entries lie in the pool.
    pool.Release(a);
    EXPECT_TRUE(Vell::Log::Contains(
        Vell::LogLevel::Error, "Internal error. Trying to destroy object that is already released to pool."));
    EXPECT_EQ(pool.CountAll, 1);
    EXPECT_EQ(pool.CountInactive(), 2);
}

}  // namespace
}  // namespace Oru::Test
