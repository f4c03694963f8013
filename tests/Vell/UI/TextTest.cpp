/*
 * Exercises text layout at two levels: TextGenerator alone, fed strings and settings, and a Text
 * component whose mesh passes through the Gradient and Shadow effects. The generator tests rest on
 * fixed metrics, so each expected width, height and line start can be worked out by hand from the
 * character count. The component tests read mesh(), which lays the text out again after a change,
 * and so also check which changes are noticed unaided and which need SetVerticesDirty first.
 */
#include <gtest/gtest.h>

#include "Vell/UI/Shadow.h"
#include "Vell/UI/Text.h"
#include "Vell/UI/TextGenerator.h"
#include "tests/Vell/UI/UiFixture.h"

namespace Vell::Test {
namespace {

// 10 units per code unit, lines 10 apart.
TextGenerationSettings Settings(Vector2 extents, HorizontalWrapMode wrap = HorizontalWrapMode::Wrap) {
    // Static because the settings keep only a pointer to the metrics, which must still be valid
    // after this function returns.
    static const FixedFontMetrics metrics;
    TextGenerationSettings s;
    s.metrics = &metrics;
    s.fontSize = 10;
    s.generationExtents = extents;
    s.horizontalOverflow = wrap;
    // Puts x = 0 at the left edge of the box, which lets a test compare vertex positions with the
    // width directly.
    s.pivot = {0, 1};
    return s;
}

struct QuadCase {
    const char* name;
    const char* text;
    // Counts visible characters, not vertices; the test multiplies it by four.
    int verts;
};

class TextQuads : public ::testing::TestWithParam<QuadCase> {};

TEST_P(TextQuads, FourVerticesPerVisibleCharacterOnly) {
    TextGenerator g;
    g.Populate(GetParam().text, Settings({1000, 1000}));
    EXPECT_EQ(g.characterCountVisible(), GetParam().verts);
    EXPECT_EQ(g.vertexCount(), 4 * GetParam().verts);
}

// White space makes no quad, so "a b\tc\n d" gives 4. A tag that isn't recognised is drawn as
// text: the 10 characters of "<colr=red>" and the x give 11.
INSTANTIATE_TEST_SUITE_P(Cases, TextQuads,
                         ::testing::Values(QuadCase{"Plain", "abc", 3},
                                           QuadCase{"WhiteSpace", "a b\tc\n d", 4},
                                           QuadCase{"RichColour", "<color=#FF0000>红</color>色", 2},
                                           QuadCase{"BoldAndSize", "<b>bo</b><size=20>ld</size>", 4},
                                           QuadCase{"BrokenTagIsText", "<colr=red>x", 11},
                                           QuadCase{"UnclosedBracket", "a<b", 3}, QuadCase{"Empty", "", 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(TextGenerator, RichColourTintsOnlyItsSpan) {
    TextGenerator g;
    TextGenerationSettings s = Settings({1000, 100});
    s.color = Color::white();
    g.Populate("<color=#FF0000>红</color>色", s);
    ASSERT_EQ(g.characterCountVisible(), 2);
    EXPECT_EQ(g.verts()[0].color, Color32(255, 0, 0, 255));
    EXPECT_EQ(g.verts()[4].color, Color32(255, 255, 255, 255));
    // The opening tag takes 15 places, 红 one and the closing tag 8, so 色 is at 24. Counting UTF-8
    // bytes would give 26.
    EXPECT_EQ(g.quadSourceIndex()[1], 24);  // markup stays in the indices of the source text
}

TEST(TextGenerator, CjkParagraphMeasuresAsItDraws) {
    std::string paragraph;
    for (int i = 0; i < 25; ++i) paragraph += "汉";
    TextGenerator measure, draw;
    // At 10 units each, 9 characters fit into 95, so 25 split into 9, 9 and 7: three lines, 30
    // high.
    const TextGenerationSettings s = Settings({95, 1000});
    const float height = measure.GetPreferredHeight(paragraph, s);
    draw.Populate(paragraph, s);
    ASSERT_EQ(draw.lineCount(), 3);
    EXPECT_FLOAT_EQ(height, 30.0f);
    EXPECT_EQ(draw.lines()[1].startCharIdx, 9);
    EXPECT_EQ(draw.lines()[2].startCharIdx, 18);
    float right = 0;
    for (const UIVertex& v : draw.verts()) right = std::max(right, v.position.x);
    EXPECT_LE(right, 95.0f);
    // The preferred width ignores the wrap width: 25 characters on one line make 250.
    EXPECT_FLOAT_EQ(measure.GetPreferredWidth(paragraph, s), 250.0f);
}

TEST(TextGenerator, ClosingPunctuationTakesTheCharacterBeforeItToTheNextLine) {
    // Nine characters fit a line; the tenth is the punctuation.
    std::string nine;
    for (int i = 0; i < 9; ++i) nine += "汉";
    for (const char* mark : {"，", "。", "！", "）"}) {
        TextGenerator g;
        // The mark may not begin a line, so the ninth character, index 8, goes down with it and
        // the first line keeps only eight.
        g.Populate(nine + mark + "字", Settings({95, 1000}));
        ASSERT_EQ(g.lineCount(), 2) << mark;
        EXPECT_EQ(g.lines()[1].startCharIdx, 8) << mark;
    }
    // A line of one character and its mark still breaks somewhere.
    TextGenerator g;
    // Only one character fits into 15. Taking 汉 down with its mark would leave the first line
    // empty, so here the mark does start a line.
    g.Populate("汉，", Settings({15, 1000}));
    EXPECT_EQ(g.lineCount(), 2);
}

TEST(TextGenerator, WrapsLatinAtSpacesAndHonoursLineFeedsAndTruncation) {
    TextGenerator g;
    // Six characters fit into 60, so each word gets its own line, and the spaces at 5 and 11 stay
    // behind: the starts are 6 and 12.
    g.Populate("hello world foo", Settings({60, 1000}));
    ASSERT_EQ(g.lineCount(), 3);
    EXPECT_EQ(g.lines()[1].startCharIdx, 6);
    EXPECT_EQ(g.lines()[2].startCharIdx, 12);

    // A word longer than the line breaks inside itself.
    g.Populate("abcdefgh", Settings({30, 1000}));
    EXPECT_EQ(g.lineCount(), 3);

    // Zero extents don't limit the measurement; the widest line, "abc", decides.
    EXPECT_FLOAT_EQ(g.GetPreferredWidth("abc\nde", Settings({0, 0})), 30.0f);

    // Two lines take 20 of the 25 units. A third would need 30, so it is dropped along with its
    // character.
    g.Populate("a\nb\nc", Settings({100, 25}));
    EXPECT_EQ(g.lineCount(), 2);
    EXPECT_EQ(g.characterCountVisible(), 2);
}

TEST_F(UiTest, TextKeepsMarkupAndGradientBlendsItsQuads) {
    Ref<GameObject> g = Node("Label", canvasObject, {.5f, .5f}, {.5f, .5f}, {0, 0}, {200, 40});
    auto text = g->AddComponent<UI::Text>();
    text->metrics = std::make_shared<FixedFontMetrics>();
    text->fontSize = 20;
    text->text("<color=#00FF00>ab</color>");
    EXPECT_EQ(text->text(), "<color=#00FF00>ab</color>");
    EXPECT_FLOAT_EQ(text->preferredWidth(), 40.0f);
    EXPECT_FLOAT_EQ(text->preferredHeight(), 20.0f);

    auto gradient = g->AddComponent<Gradient>();
    gradient->topColor = Color::white();
    gradient->bottomColor = Color::black();
    // The gradient's colours were set as plain fields after it was added, so the mesh is marked
    // for a rebuild by hand.
    text->SetVerticesDirty();
    const VertexHelper& mesh = text->mesh();
    ASSERT_EQ(mesh.currentVertCount(), 8);
    // White leaves the markup's green unchanged and black turns it to black, so the gradient
    // multiplies the vertex colour instead of replacing it.
    EXPECT_EQ(mesh.vertices()[0].color, Color32(0, 255, 0, 255));  // top-left
    EXPECT_EQ(mesh.vertices()[3].color, Color32(0, 0, 0, 255));    // bottom-left

    // A plain field changed: the next mesh is laid out again.
    text->fontSize = 40;
    const VertexHelper& bigger = text->mesh();
    EXPECT_FLOAT_EQ(bigger.vertices()[2].position.x - bigger.vertices()[0].position.x, 40.0f);
}

TEST_F(UiTest, ShadowDrawsAMovedCopyOfTheMeshInItsColourFirst) {
    Ref<GameObject> g = Node("Label", canvasObject, {.5f, .5f}, {.5f, .5f}, {0, 0}, {200, 40});
    auto text = g->AddComponent<UI::Text>();
    text->metrics = std::make_shared<FixedFontMetrics>();
    text->fontSize = 20;
    text->color(Color(1, 1, 1, 0.5f));
    text->text("ab");
    const int verts = text->mesh().currentVertCount();
    // Copied before the shadow exists, since mesh() returns a reference to contents that a later
    // rebuild changes.
    const std::vector<int> plain = text->mesh().indices();
    ASSERT_EQ(verts, 8);

    auto shadow = g->AddComponent<Shadow>();
    // Builds the mesh once with the shadow in place, so no earlier dirty mark is left to hide
    // whether the colour setter sets its own.
    text->SetVerticesDirty();
    (void)text->mesh();
    // A new colour rebuilds the mesh by itself.
    shadow->effectColor(Color(1, 0, 0, 1));
    shadow->effectDistance({2, -3});
    const VertexHelper& mesh = text->mesh();
    ASSERT_EQ(mesh.currentVertCount(), 2 * verts);
    ASSERT_EQ(mesh.currentIndexCount(), 2 * static_cast<int>(plain.size()));
    for (int i = 0; i < verts; ++i) {
        const UIVertex& copy = mesh.vertices()[i];
        const UIVertex& own = mesh.vertices()[i + verts];
        EXPECT_FLOAT_EQ(copy.position.x, own.position.x + 2);
        EXPECT_FLOAT_EQ(copy.position.y, own.position.y - 3);
        EXPECT_EQ(copy.color, Color32(Color(1, 0, 0, 0.5f))) << "the graphic's alpha kept";
        EXPECT_EQ(own.color, Color32(Color(1, 1, 1, 0.5f)));
    }
    // The shadow's triangles come first and so lie behind the text. The text's own indices are
    // shifted by the 8 copied vertices: 0 becomes 8.
    for (std::size_t i = 0; i < plain.size(); ++i) {
        EXPECT_EQ(mesh.indices()[i], plain[i]);
        EXPECT_EQ(mesh.indices()[i + plain.size()], plain[i] + verts);
    }
    shadow->enabled(false);
    text->SetVerticesDirty();
    EXPECT_EQ(text->mesh().currentVertCount(), verts);
}

}  // namespace
}  // namespace Vell::Test
