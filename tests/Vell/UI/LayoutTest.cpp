/*
 * Checks where layout groups place their children and how a canvas scales with the screen. The
 * layout tests build a parent with a group and children with preferred sizes, run a layout, and
 * compare rects or world corners. Positions are in screen units with y pointing up, so the top
 * edge of the canvas is at 2160 and rows go down from there. LayoutRebuilder gives the result at
 * once, while the test of changes lets frames pass and uses a forced rebuild as its reference.
 */
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <vector>

#include "Vell/UI/CanvasScaler.h"
#include "Vell/UI/LayoutGroup.h"
#include "tests/Vell/UI/UiFixture.h"

namespace Vell::Test {
namespace {

class LayoutTest : public UiTest {
protected:
    // The rect and the preferred size start out equal. A group reads the preferred size from the
    // element, so changing the element later is enough to ask for another width.
    Ref<GameObject> Sized(const std::string& name, const Ref<GameObject>& parent, float w, float h) {
        Ref<GameObject> g = Node(name, parent, {.5f, .5f}, {.5f, .5f}, {0, 0}, {w, h});
        auto e = g->AddComponent<LayoutElement>();
        e->preferredWidth_ = w;
        e->preferredHeight_ = h;
        return g;
    }
    // The corners run clockwise from the bottom left, so index 1 is the top left.
    static Vector2 TopLeft(const Ref<GameObject>& g) { return Vector2(Rt(g)->GetWorldCorners()[1]); }
};

TEST_F(LayoutTest, VerticalGroupStacksAndAFitterTakesItsPreferredHeight) {
    Ref<GameObject> list = Node("List", canvasObject, {0, 1}, {0, 1}, {0, 0}, {300, 10}, {0, 1});
    auto group = list->AddComponent<VerticalLayoutGroup>();
    group->spacing = 10;
    // Left, right, top, bottom.
    group->padding = {5, 5, 20, 0};
    group->childForceExpandHeight = false;
    auto fitter = list->AddComponent<ContentSizeFitter>();
    fitter->verticalFit = ContentSizeFitter::FitMode::PreferredSize;
    Ref<GameObject> a = Sized("A", list, 100, 50);
    Ref<GameObject> b = Sized("B", list, 100, 80);
    Ref<GameObject> hidden = Sized("Hidden", list, 100, 999);
    hidden->SetActive(false);

    LayoutRebuilder::ForceRebuildLayoutImmediate(*Rt(list));
    // Top padding, A, spacing and B make 160. The inactive child adds neither its 999 nor another
    // spacing.
    EXPECT_FLOAT_EQ(Rt(list)->rect().height, 20 + 50 + 10 + 80);
    EXPECT_EQ(TopLeft(a), Vector2(5, 2160 - 20));
    // B starts below the padding, A and the spacing: 20 + 50 + 10 = 80.
    EXPECT_EQ(TopLeft(b), Vector2(5, 2160 - 80));
    EXPECT_FLOAT_EQ(Rt(a)->rect().width, 290.0f);  // width forced to the group's inner width
}

// Three cells of 100 in a width of 500 leave 200 free. The alignment puts none, half or all of
// that before the first cell.
struct GridCase {
    const char* name;
    TextAnchor alignment;
    float firstX;
};

class GridAlignment : public LayoutTest, public ::testing::WithParamInterface<GridCase> {};

TEST_P(GridAlignment, PlacesARowByChildAlignment) {
    Ref<GameObject> grid = Node("Grid", canvasObject, {0, 1}, {0, 1}, {0, 0}, {500, 300}, {0, 1});
    auto g = grid->AddComponent<GridLayoutGroup>();
    g->cellSize = {100, 100};
    g->childAlignment = GetParam().alignment;
    std::vector<Ref<GameObject>> cells;
    for (int i = 0; i < 3; ++i) cells.push_back(Sized("C" + std::to_string(i), grid, 10, 10));
    LayoutRebuilder::ForceRebuildLayoutImmediate(*Rt(grid));
    EXPECT_EQ(TopLeft(cells[0]), Vector2(GetParam().firstX, 2160));
    EXPECT_EQ(TopLeft(cells[2]), Vector2(GetParam().firstX + 200, 2160));
    // The cell size wins over the preferred 10x10 of the children.
    EXPECT_EQ(Rt(cells[1])->rect().size(), Vector2(100, 100));
}

INSTANTIATE_TEST_SUITE_P(Cases, GridAlignment,
                         ::testing::Values(GridCase{"UpperLeft", TextAnchor::UpperLeft, 0},
                                           GridCase{"UpperCenter", TextAnchor::UpperCenter, 100},
                                           GridCase{"UpperRight", TextAnchor::UpperRight, 200}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(LayoutTest, GridWrapsIntoRowsAndHorizontalGroupSharesFlexibleSpace) {
    Ref<GameObject> grid = Node("Grid", canvasObject, {0, 1}, {0, 1}, {0, 0}, {250, 300}, {0, 1});
    auto g = grid->AddComponent<GridLayoutGroup>();
    g->cellSize = {100, 50};
    g->spacing = {10, 5};
    std::vector<Ref<GameObject>> cells;
    for (int i = 0; i < 3; ++i) cells.push_back(Sized("C" + std::to_string(i), grid, 10, 10));
    LayoutRebuilder::ForceRebuildLayoutImmediate(*Rt(grid));
    // Two cells and a gap take 210 of the 250; a third would need 320 and wraps. The second row
    // starts one cell and one gap lower, 50 + 5.
    EXPECT_EQ(TopLeft(cells[1]), Vector2(110, 2160));
    EXPECT_EQ(TopLeft(cells[2]), Vector2(0, 2160 - 55));

    Ref<GameObject> row = Node("Row", canvasObject, {0, 0}, {0, 0}, {0, 0}, {300, 40}, {0, 0});
    row->AddComponent<HorizontalLayoutGroup>();
    Ref<GameObject> left = Sized("L", row, 100, 40);
    Ref<GameObject> right = Sized("R", row, 50, 40);
    LayoutRebuilder::ForceRebuildLayoutImmediate(*Rt(row));
    EXPECT_FLOAT_EQ(Rt(left)->rect().width, 175.0f);  // 100 + half of the 150 left over
    EXPECT_FLOAT_EQ(Rt(right)->rect().width, 125.0f);
    // The right child begins where the left one ends, as this group has no spacing.
    EXPECT_FLOAT_EQ(Rt(right)->GetWorldCorners()[0].x, 175.0f);
}

// A group lays out again only when something it reads changed; each change
// must leave the row as a full rebuild would.
TEST_F(LayoutTest, AGroupFollowsEveryChangeItReads) {
    // One freshly built row, handed to each change so that it can reach the group as well as its
    // cells.
    struct Row {
        Ref<GameObject> row;
        Ref<HorizontalLayoutGroup> group;
        std::vector<Ref<GameObject>> cells;
    };
    struct Case {
        const char* name;
        // Makes a single change to a row that has already settled.
        std::function<void(Row&)> change;
    };
    const std::vector<Case> cases = {
        {"a child's preferred size",
         [](Row& r) { r.cells[0]->GetComponent<LayoutElement>()->preferredWidth_ = 90; }},
        {"a child's element turned off",
         [](Row& r) { r.cells[1]->GetComponent<LayoutElement>()->enabled(false); }},
        {"a child ignoring layout",
         [](Row& r) { r.cells[0]->GetComponent<LayoutElement>()->ignoreLayout = true; }},
        {"a child deactivated", [](Row& r) { r.cells[0]->SetActive(false); }},
        {"a child added", [this](Row& r) { Sized("D", r.row, 40, 40); }},
        {"children reordered", [](Row& r) { r.cells[2]->transform()->SetAsFirstSibling(); }},
        {"a child moved by hand",
         [](Row& r) {
             // The group has to undo this move, because a full rebuild would put the child back in
             // its place.
             Rt(r.cells[1])->anchoredPosition({7, 7});
         }},
        {"the group's spacing", [](Row& r) { r.group->spacing = 12; }},
        {"the group's padding", [](Row& r) { r.group->padding.left = 30; }},
        {"the group's alignment", [](Row& r) { r.group->childAlignment = TextAnchor::LowerRight; }},
        {"the group's expansion", [](Row& r) { r.group->childForceExpandWidth = false; }},
        {"the group's rect",
         [](Row& r) {
             Rt(r.row)->sizeDelta({500, 60});
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Row r;
        r.row = Node("Row", canvasObject, {0, 0}, {0, 0}, {0, 0}, {300, 60}, {0, 0});
        r.group = r.row->AddComponent<HorizontalLayoutGroup>();
        r.group->childForceExpandHeight = false;
        // Widths of 20, 40 and 60, so that reordered or skipped children show up in the positions.
        for (int i = 0; i < 3; ++i)
            r.cells.push_back(Sized("C" + std::to_string(i), r.row, 20.0f + 20 * i, 30));
        // Lets the first layout settle, so that the frame after the change has only that change to
        // react to.
        Frames(3);
        c.change(r);
        Frames(1);
        // Records what the group made of the change by itself, then forces a rebuild and compares.
        // Had the group overlooked the change, the rebuild would move a child away from its
        // recorded corners.
        std::vector<std::array<Vector3, 4>> laidOut;
        for (Transform* t : Rt(r.row)->children())
            laidOut.push_back(dynamic_cast<RectTransform*>(t)->GetWorldCorners());
        LayoutRebuilder::ForceRebuildLayoutImmediate(*Rt(r.row));
        std::size_t i = 0;
        for (Transform* t : Rt(r.row)->children())
            EXPECT_EQ(dynamic_cast<RectTransform*>(t)->GetWorldCorners(), laidOut[i++]) << t->name();
        // Removed before the next case, which builds another row in the same place.
        Object::DestroyImmediate(r.row);
    }
}

struct ScalerCase {
    const char* name;
    int width, height;
    CanvasScaler::ScreenMatchMode mode;
    float match;
    float factor;
};

class ScalerFactor : public UiTest, public ::testing::WithParamInterface<ScalerCase> {};

TEST_P(ScalerFactor, ScalesWithTheScreen) {
    const ScalerCase& c = GetParam();
    Screen::SetSize(c.width, c.height);
    auto scaler = canvasObject->AddComponent<CanvasScaler>();
    scaler->uiScaleMode = CanvasScaler::ScaleMode::ScaleWithScreenSize;
    scaler->referenceResolution = {1080, 2160};
    scaler->screenMatchMode = c.mode;
    scaler->matchWidthOrHeight = c.match;
    scaler->Handle();
    // With a reference of 1080x2160, a 1080x1080 screen has the ratios 1 for the width and 0.5 for
    // the height. Expand takes the smaller, Shrink the larger, and a match of 1 the height. A
    // match of 0.5 blends them as a geometric mean, the square root of 0.5, not as the average
    // 0.75.
    EXPECT_NEAR(canvas->scaleFactor(), c.factor, 1e-5f);
    // The canvas must still cover the screen after scaling: at a factor of 0.5, a screen 1080 wide
    // needs a rect of 2160.
    EXPECT_NEAR(Rt(canvasObject)->rect().width * c.factor, static_cast<float>(c.width), 1e-2f);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ScalerFactor,
    ::testing::Values(ScalerCase{"HalfSize", 540, 1080, CanvasScaler::ScreenMatchMode::Expand, 0, 0.5f},
                      ScalerCase{"ExpandWide", 1080, 1080, CanvasScaler::ScreenMatchMode::Expand, 0, 0.5f},
                      ScalerCase{"ShrinkWide", 1080, 1080, CanvasScaler::ScreenMatchMode::Shrink, 0, 1.0f},
                      ScalerCase{"MatchHeight", 1080, 1080, CanvasScaler::ScreenMatchMode::MatchWidthOrHeight,
                                 1, 0.5f},
                      ScalerCase{"MatchHalf", 1080, 1080, CanvasScaler::ScreenMatchMode::MatchWidthOrHeight,
                                 0.5f, 0.70710677f}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace Vell::Test
