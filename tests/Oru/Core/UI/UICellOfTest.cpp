/*
 * Covers cells whose widgets are declared as paths: the declarations yield a prefab skeleton, and
 * CollectViews finds the widgets again in an object tree built from it. DeclaredRow and
 * DeclaredRowList serve as the sample cell and list, and the list's registered name is the key to
 * its template. A cell needs its root set before CollectViews runs, since the paths are resolved
 * from there.
 */
#include <gtest/gtest.h>

#include "Oru/Core/UI/UICellOf.h"
#include "Vell/UI/Image.h"
#include "Vell/UI/PrefabLoader.h"
#include "Vell/UI/Selectable.h"
#include "Vell/UI/Text.h"
#include "tests/Oru/Core/UI/UITestViews.h"

namespace Oru::Test {
namespace {

using Vell::Ref;

class DeclaredRow : public UICellOf<DeclaredRow> {
public:
    // An empty path means the cell's root object. The order of these declarations is kept in the
    // template and compared by a test below, so moving a line changes the expected path list.
    ORU_WIDGET(Vell::Image, bg, "");
    ORU_WIDGET(Vell::Button, btn, "");
    ORU_WIDGET(Vell::UI::Text, num, "Views/Num");
    ORU_WIDGET(Vell::GameObject, star, "Views/Star");
    ORU_WIDGET(Vell::UI::Text, starNum, "Views/Star/Num");
    ORU_WIDGET(Vell::Transform, rewards, "Views/Rewards");

    // What the widgets were when the cell was told it had them.
    bool sawNum = false;

protected:
    // Runs once the widgets have been looked up, so num can already be tested here.
    void OnCollected() override { sawNum = num.IsAlive(); }
};

class DeclaredRowList
    : public Vell::Cloneable<DeclaredRowList, Vell::RecyclingListAdapter<int, DeclaredRow>> {
protected:
    void UpdateViewsHolder(DeclaredRow& row, const int& item) override {
        row.num->text(std::to_string(item));
    }
};

}  // namespace

// The tests look the list up by this class name as a string, so renaming the class means changing
// those strings too.
ORU_REGISTER_LIST(DeclaredRowList);

namespace {

class UICellOfTest : public UIManagerFixture {
protected:
    static Ref<Vell::GameObject> Build(const nlohmann::ordered_json& prefab) {
        // The skeleton is ordered_json while the loader is given plain json, so it is converted by
        // way of its text. Object keys may change order in this, but arrays such as the children
        // keep theirs.
        return Vell::PrefabLoader::Build(nlohmann::json::parse(prefab.dump()), "DeclaredRow", {});
    }
};

// The cell prefabgen writes from the declared paths gives every widget of a
// cell made on it, each from that cell's own tree.
TEST_F(UICellOfTest, CellsFromTheSkeletonFindEveryDeclaredWidgetBelowTheirRoot) {
    const auto skeleton = CellTemplates::Skeleton("DeclaredRowList", "Row");
    std::vector<std::unique_ptr<DeclaredRow>> rows;
    for (int i = 0; i < 2; ++i) {
        auto row = std::make_unique<DeclaredRow>();
        // The root must be in place before CollectViews, which searches below it.
        row->root = Build(skeleton)->transform().As<Vell::RectTransform>();
        ASSERT_TRUE(row->root.IsAlive());
        row->CollectViews();
        rows.push_back(std::move(row));
    }
    for (const auto& r : rows) {
        const Ref<Vell::GameObject> root = r->root->gameObject();
        ASSERT_TRUE(r->bg.IsAlive() && r->btn.IsAlive() && r->num.IsAlive());
        ASSERT_TRUE(r->star.IsAlive() && r->starNum.IsAlive() && r->rewards.IsAlive());
        EXPECT_EQ(r->bg->gameObject(), root);
        EXPECT_EQ(r->btn->gameObject(), root);
        // Two widgets are named "Num", one under Views and one under Star. Comparing parents
        // proves that the whole path decides and not just the last name.
        EXPECT_EQ(r->starNum->transform()->parent(), r->star->transform());
        EXPECT_EQ(r->rewards->name(), "Rewards");
        EXPECT_EQ(r->num->transform()->parent()->parent(), r->root);
        EXPECT_TRUE(r->sawNum);
    }
    // Rows built from one skeleton must not share widgets.
    EXPECT_NE(rows[0]->num, rows[1]->num);
}

TEST_F(UICellOfTest, AWidgetMissingFromTheCellStaysEmptyAndTheRestAreFound) {
    auto prefab = CellTemplates::Skeleton("DeclaredRowList", "Row");
    // Relies on Views being the root's first child and Num the first child of Views, as declared.
    // Star, which has its own Num, stays in place.
    prefab["children"][0]["children"].erase(0);  // Views/Num
    DeclaredRow row;
    row.root = Build(prefab)->transform().As<Vell::RectTransform>();
    row.CollectViews();
    EXPECT_FALSE(row.num.IsSet());
    EXPECT_FALSE(row.sawNum);
    EXPECT_TRUE(row.starNum.IsAlive());
    EXPECT_TRUE(row.btn.IsAlive());
}

TEST_F(UICellOfTest, AListIsRegisteredWithItsLayoutAndItsCellsPaths) {
    const auto* info = Vell::ComponentRegistry::Find("DeclaredRowList");
    ASSERT_NE(info, nullptr);
    for (const char* field : {"itemPrefab", "orientation", "cellsPerLine", "spacing", "cellSpacing",
                              "paddingStart", "lineAlignment"})
        EXPECT_NE(info->Field(field), nullptr) << field;
    std::vector<std::string> paths;
    for (const CellWidget& w : CellTemplates::Of("DeclaredRowList")) paths.emplace_back(w.path);
    // Image and button both sit on the root, and their equal empty paths are both kept: there is
    // one entry per declared widget, not per object.
    EXPECT_EQ(paths, (std::vector<std::string>{"", "", "Views/Num", "Views/Star", "Views/Star/Num",
                                               "Views/Rewards"}));
    // An unknown list gives an empty set of widgets when asked for them, but an exception when a
    // skeleton is to be built from it.
    EXPECT_TRUE(CellTemplates::Of("NoSuchList").empty());
    EXPECT_THROW(CellTemplates::Skeleton("NoSuchList", "Row"), Vell::Exception);
}

}  // namespace
}  // namespace Oru::Test
