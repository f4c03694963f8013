/*
 * Follows toasts from ShowToast through their timeline and back into the pool kept per asset name.
 * Live and pooled toasts both stay children of the toast root, so the tests reach them by child
 * index and move time on with Frames. Because pooled instances are used again, the checks also
 * cover what has to be reset between two uses.
 */
#include <gtest/gtest.h>

#include "Vell/UI/Image.h"
#include "Vell/UI/Text.h"
#include "tests/Oru/Core/UI/UITestViews.h"

namespace Oru::Test {
namespace {

using Vell::Ref;

class ToastTest : public UIManagerFixture {
protected:
    static Ref<UIManager> M() { return UIManager::Instance(); }
    static Ref<Vell::Transform> ToastAt(int i) { return M()->_uiToastRoot->transform()->GetChild(i); }
};

TEST_F(ToastTest, DefaultToastRisesStaysFadesAndReturnsToThePool) {
    M()->ShowToast("背包已满");
    const Ref<Vell::Transform> t = ToastAt(0);
    const auto group = t->GetComponent<Vell::CanvasGroup>();
    // Taken before any frame has run, so it is the resting height that the rise is measured from
    // and that the toast must return to.
    const float y0 = t->localPosition().y;
    EXPECT_EQ(t->GetComponentInChildren<Vell::UI::Text>()->text(), "背包已满");
    EXPECT_FLOAT_EQ(group->alpha, 0.0f);
    EXPECT_FALSE(group->blocksRaycasts);

    struct Point {
        int frames;  // at 1/60 s each, from the previous point
        float rise;
        float alpha;
    };
    // In total 30 frames reach 0.5 s, 90 reach 1.5 s and 119 stop at about 1.98 s. The toast has
    // then almost finished but is not yet pooled, so its final height can still be read.
    const std::vector<Point> timeline = {{30, 90, 1}, {60, 90, 1}, {29, 180, 0}};  // the last just before 2 s
    for (const Point& p : timeline) {
        Frames(p.frames);
        EXPECT_NEAR(t->localPosition().y - y0, p.rise, 0.5f);
        EXPECT_NEAR(group->alpha, p.alpha, 0.01f);
    }
    Frames(2);
    EXPECT_FLOAT_EQ(t->localPosition().y, y0);
    ASSERT_EQ(M()->_poolToast["UIToast"].size(), 1u);
    EXPECT_EQ(M()->_poolToast["UIToast"][0], group);
}

TEST_F(ToastTest, OverlappingToastsTakeOwnInstancesAndRisingOrdersAndPooledOnesAreReset) {
    UIToastParam quiet;
    quiet.content = "a";
    quiet.bgShow = false;
    quiet.sortingOrder = 10;
    M()->ShowToast(quiet);
    M()->ShowToast("b");
    ASSERT_EQ(M()->_uiToastRoot->transform()->childCount(), 2);
    // The requested order is a base to which a running count is added: 10 + 1 for the first toast,
    // then 2 and 3 for those that ask for no order.
    EXPECT_EQ(ToastAt(0)->GetComponent<Vell::Canvas>()->sortingOrder, 11);
    EXPECT_EQ(ToastAt(1)->GetComponent<Vell::Canvas>()->sortingOrder, 2);
    EXPECT_EQ(ToastAt(0)->GetComponent<Vell::Canvas>()->sortingLayerID(), 107);
    EXPECT_FALSE(ToastAt(0)->GetComponent<Vell::Image>()->enabled());

    Frames(125);
    EXPECT_EQ(M()->_poolToast["UIToast"].size(), 2u);
    M()->ShowToast("c");  // the first pooled one, background back on
    EXPECT_EQ(M()->_uiToastRoot->transform()->childCount(), 2);
    const Ref<Vell::Transform> reused = ToastAt(1);  // moved on top of the others
    EXPECT_EQ(reused->GetComponentInChildren<Vell::UI::Text>()->text(), "c");
    EXPECT_TRUE(reused->GetComponent<Vell::Image>()->enabled());
    EXPECT_EQ(reused->GetComponent<Vell::Canvas>()->sortingOrder, 3);
    // The second instance was made from the asset already loaded, and the third toast needed no
    // new instance at all.
    EXPECT_EQ(fake_->Loads("UIToast"), 1);
}

TEST_F(ToastTest, MissingToastAssetShowsNothing) {
    UIToastParam p;
    p.assetName = "NoSuchToast";
    M()->ShowToast(p);
    EXPECT_EQ(M()->_uiToastRoot->transform()->childCount(), 0);
    EXPECT_TRUE(Vell::Log::Contains(Vell::LogLevel::Error, "NoSuchToast"));
    EXPECT_TRUE(M()->_poolToast["NoSuchToast"].empty());
}

}  // namespace
}  // namespace Oru::Test
