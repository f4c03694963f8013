/*
 * Takes UIManager through the life of its views: opening, stacking, focus, closing, delayed
 * destruction and reopening. An open returns a task that may need further engine frames, so tests
 * either await it or step by hand to act while it is still pending. The test views write their
 * hooks to a shared trace; a test notes its size before an action and compares only what was
 * added. The manager's lists and counters are read directly to check that closed or failed views
 * leave nothing behind.
 */
#include <gtest/gtest.h>

#include "Oru/Core/UI/Components/SafeAreaAdapter.h"
#include "Vell/Core/Log.h"
#include "Vell/Core/Time.h"
#include "Vell/UI/CanvasScaler.h"
#include "Vell/UI/Image.h"
#include "Vell/UI/Selectable.h"
#include "tests/Oru/Core/UI/UITestViews.h"

namespace Oru::Test {
namespace {

using Vell::Ref;
using Strings = std::vector<std::string>;

class UIManagerTest : public UIManagerFixture {
protected:
    static Ref<UIManager> M() { return UIManager::Instance(); }
    // Hiding switches off the canvas only: a hidden view stays open and keeps its place in the
    // stack, so it can be shown again later.
    static bool Shown(const ViewPtr& v) { return v->Controller->canvas->enabled(); }
    // The trace from `from` on.
    static Strings TraceFrom(std::size_t from) { return Strings(Trace().begin() + from, Trace().end()); }
};

TEST_F(UIManagerTest, FirstUseBuildsTheUISceneFromTheSettingsAsset) {
    // Has to precede the first M(), which builds the scene and fits the safe area node to this
    // rectangle. It spans y 120 to 120 + 1920 = 2040 of 2160, which gives the two anchors checked
    // below.
    Vell::Screen::SetSafeArea(Vell::Rect(0, 120, 1080, 1920));
    const Ref<UIManager> m = M();
    ASSERT_TRUE(m.IsAlive());
    EXPECT_EQ(m->ScreenResolution.x, 1080);
    EXPECT_EQ(m->ScreenResolution.y, 2160);
    EXPECT_EQ(m->UICamera->clearFlags, Vell::CameraClearFlags::Depth);
    // The camera draws the UI layer and no other.
    EXPECT_EQ(m->UICamera->cullingMask, 1 << kUILayerNumber);
    EXPECT_TRUE(m->UICamera->orthographic);
    EXPECT_FLOAT_EQ(m->UICamera->depth, 100.0f);
    EXPECT_FLOAT_EQ(m->UICamera->orthographicSize, 10.8f);
    EXPECT_EQ(m->UIRootCanvas->renderMode, Vell::RenderMode::ScreenSpaceCamera);
    EXPECT_EQ(m->UIRootCanvas->sortingLayerID(), 101);
    const auto scaler = m->UIRoot->GetComponent<Vell::CanvasScaler>();
    EXPECT_EQ(scaler->screenMatchMode, Vell::CanvasScaler::ScreenMatchMode::Expand);
    EXPECT_EQ(scaler->referenceResolution, Vell::Vector2(1080, 2160));
    EXPECT_EQ(m->UIRoot->layer(), kUILayerNumber);
    EXPECT_EQ(m->SafeAreaRT->parent(), m->UIRoot->transform());
    EXPECT_EQ(m->SafeAreaRT->name(), "SafeArea");
    // Made after the root was put on the UI layer.
    EXPECT_EQ(m->SafeAreaRT->gameObject()->layer(), 0);
    EXPECT_FLOAT_EQ(m->SafeAreaRT->anchorMin().y, 120.0f / 2160.0f);
    EXPECT_FLOAT_EQ(m->SafeAreaRT->anchorMax().y, 2040.0f / 2160.0f);
    EXPECT_EQ(m->_uiToastRoot->transform()->parent(), m->SafeAreaRT);
    EXPECT_EQ(M(), m);  // built once
}

TEST_F(UIManagerTest, HookOrderOfOpeningOverAnotherAndClosing) {
    const ViewPtr a = Await(Open<AView>());
    const ViewPtr b = Await(Open<BView>());
    // A is blurred once when B's stacking hides it, and again when B becomes the top view.
    EXPECT_EQ(Trace(),
              (Strings{"A ctor", "A OnPreload", "A OnCreate", "A OnShow", "A OnFocus", "B ctor",
                       "B OnPreload", "B OnCreate", "A OnBlur", "B OnShow", "B OnFocus", "A OnBlur"}));
    EXPECT_EQ(M()->GetTopView(), b);
    EXPECT_FALSE(Shown(a));  // B hides the others
    // Each open takes a higher order than the one before, and the view's canvas carries the same
    // number.
    EXPECT_LT(a->SortingOrder, b->SortingOrder);
    EXPECT_EQ(b->Controller->canvas->sortingOrder, b->SortingOrder);
    EXPECT_FLOAT_EQ(b->Controller->canvasGroup->alpha, 1.0f);

    const std::size_t mark = Trace().size();
    b->Close();  // destroy delay 0: destroyed within the close; A is shown again, then focused as the top
    EXPECT_EQ(TraceFrom(mark), (Strings{"B OnClose", "B OnBlur", "B OnDestroy", "A OnFocus", "A OnFocus"}));
    EXPECT_TRUE(Shown(a));
    EXPECT_EQ(M()->GetTopView(), a);
    // For a singleton the whole entry goes with its last view, so the answer is null and not an
    // empty list.
    EXPECT_EQ(M()->GetViews(typeid(BView)), nullptr);
}

TEST_F(UIManagerTest, AnimatedViewWaitsForItsAnimationsInRealTime) {
    // With game time stopped, the animations can only finish if they run on unscaled time;
    // otherwise the open below would not complete.
    Vell::Time::timeScale = 0.0f;
    auto task = Open<AnimView>();
    Await(task);
    const ViewPtr v = task.Result();
    EXPECT_EQ(TraceFrom(0), (Strings{"Anim ctor", "Anim OnPreload", "Anim OnCreate", "Anim OnShow",
                                     "Anim OnShowAnimation", "Anim OnFocus"}));
    const Ref<Vell::Transform> body = v->Controller->transform()->Find("Body");
    EXPECT_FLOAT_EQ(body->localScale().x, 1.0f);

    const std::size_t mark = Trace().size();
    v->Close(true);
    // Only the animation has begun: OnClose and the hooks after it wait until it has ended. Ten
    // frames are about 0.17 s, still short of its 0.3 s.
    EXPECT_EQ(TraceFrom(mark), (Strings{"Anim OnCloseAnimation"}));
    Frames(10);
    EXPECT_EQ(TraceFrom(mark), (Strings{"Anim OnCloseAnimation"}));
    Frames(15);  // 0.3 s of real time have passed
    EXPECT_EQ(TraceFrom(mark),
              (Strings{"Anim OnCloseAnimation", "Anim OnClose", "Anim OnBlur", "Anim OnDestroy"}));
    Frames(1);
    // OnDestroy comes first; the object itself is gone by the next frame.
    EXPECT_FALSE(v->ViewObject.IsAlive());
}

TEST_F(UIManagerTest, ReopeningDuringTheCloseAnimationAbandonsTheClose) {
    const ViewPtr v = Await(Open<AnimView>());
    v->Close();
    Frames(5);  // the 0.3 s close animation still runs
    EXPECT_EQ(Await(Open<AnimView>()), v);
    // One second outlasts the animation that was interrupted. Had its continuation survived, it
    // would have closed the reopened view and left OnClose in the trace.
    Frames(60);
    EXPECT_EQ(std::count(Trace().begin(), Trace().end(), "Anim OnClose"), 0);
    EXPECT_EQ(M()->GetTopView(), v);
    EXPECT_TRUE(v->Controller->canvasGroup->interactable);
}

TEST_F(UIManagerTest, SubviewsLiveUnderTheirParentAndCloseWithIt) {
    const ViewPtr a = Await(Open<AView>());
    // A subview needs both its parent view, which keeps it in its list, and the node its object is
    // placed under.
    const ParentViewInfo under{a, a->ViewObject->transform()->Find("Body")};
    const ViewPtr s1 = Await(M()->OpenView(typeid(MultiView), nullptr, under));
    const ViewPtr s2 = Await(M()->OpenView(typeid(MultiView), nullptr, under));
    ASSERT_EQ(a->Subviews(), (std::vector<ViewPtr>{s1, s2}));
    EXPECT_EQ(s1->ParentView(), a);
    EXPECT_EQ(s1->ViewObject->transform()->parent(), under.parentNode);

    const ViewPtr lone = Await(Open<CView>());
    lone->CloseSubviews(a);  // it never had a subview: nothing to refill
    EXPECT_FALSE(lone->HasSubview());
    a->CloseSubviews(lone);  // not in the list: all closed, then only it
    EXPECT_EQ(a->Subviews(), std::vector<ViewPtr>{lone});
    // Closing through the parent also clears the manager's list for that type.
    EXPECT_TRUE(M()->GetViews(typeid(MultiView))->empty());

    // A parent node gone before the new view's Init ends: closed, none handed out.
    const ParentViewInfo gone{a, a->ViewObject->transform()->Find("Body")};
    auto late = M()->OpenView(typeid(TopLayerView), nullptr, gone);  // a new instance
    Vell::Object::DestroyImmediate(gone.parentNode->gameObject());
    // The open ends normally with null instead of a fault, so a caller that passes a parent node
    // has to check the result.
    EXPECT_EQ(Await(late), nullptr);
}

TEST_F(UIManagerTest, TwoOpensOfASingletonInOneFrameGiveOneInstance) {
    auto first = Open<AView>();
    auto second = Open<AView>();
    // The second caller gets its view at once, while Init is still running, so a completed open
    // does not yet mean that the view is visible.
    ASSERT_TRUE(second.IsCompleted());  // the pending instance, before it is shown
    EXPECT_FALSE(first.IsCompleted());
    Await(first);
    EXPECT_EQ(first.Result(), second.Result());
    EXPECT_EQ(fake_->Loads("AView"), 1);
    EXPECT_EQ(M()->GetViews(typeid(AView))->size(), 1u);
}

TEST_F(UIManagerTest, ClosedViewIsReusedWithinItsDestroyDelayAndRebuiltAfter) {
    const ViewPtr a = Await(Open<AView>());
    const int order = a->SortingOrder;
    a->Close();
    Frames(60);  // 1 s
    const ViewPtr again = Await(Open<AView>());
    EXPECT_EQ(again, a);
    // Reopening gives the view a new order, which puts it above views opened in the meantime
    // although the instance is old.
    EXPECT_GT(again->SortingOrder, order);
    EXPECT_EQ(std::count(Trace().begin(), Trace().end(), "A OnCreate"), 1);
    EXPECT_EQ(std::count(Trace().begin(), Trace().end(), "A OnShow"), 2);
    // These 400 frames are longer than the 6 s that suffice to destroy the closed view further
    // down, so a timer left over from the first close would have fired by now.
    Frames(400);  // the cancelled destruction never comes
    EXPECT_TRUE(a->ViewObject.IsAlive());

    a->Close();
    Frames(360);  // 6 s
    EXPECT_FALSE(a->ViewObject.IsAlive());
    const ViewPtr rebuilt = Await(Open<AView>());
    EXPECT_NE(rebuilt, a);
    // After the delay, opening starts over with a new instance and a second constructor call.
    EXPECT_EQ(std::count(Trace().begin(), Trace().end(), "A ctor"), 2);
}

TEST_F(UIManagerTest, HidingViewHidesAllBelowExceptAlwaysShownAndRestoresThemWithFocus) {
    const ViewPtr a = Await(Open<AView>());
    const ViewPtr c = Await(Open<CView>());
    const ViewPtr b = Await(Open<BView>());
    // B hides A although C lies between them, and C itself stays visible: hiding works on the
    // whole stack below and not just on the next view.
    EXPECT_FALSE(Shown(a));
    EXPECT_TRUE(Shown(c));
    const std::size_t mark = Trace().size();
    M()->CloseView(typeid(BView));
    EXPECT_TRUE(Shown(a));
    // A gets focus because it is shown again, C because it is the new top view. Where one view is
    // both, as in the hook order test, it gets OnFocus twice.
    EXPECT_EQ(TraceFrom(mark), (Strings{"B OnClose", "B OnBlur", "B OnDestroy", "A OnFocus", "C OnFocus"}));
}

TEST_F(UIManagerTest, SortingPutsHigherLayersFirstAndSkipsIgnoredViews) {
    const ViewPtr top = Await(Open<TopLayerView>());
    const ViewPtr a = Await(Open<AView>());
    const ViewPtr ignored = Await(Open<IgnoredView>());
    const ViewPtr m1 = Await(Open<MultiView>());
    const ViewPtr m2 = Await(Open<MultiView>());
    EXPECT_NE(m1, m2);
    ASSERT_EQ(M()->_sortedViews.size(), 4u);
    // The layer decides first, then the more recent open: top was opened before the others but
    // leads the list, and m2 comes before m1.
    EXPECT_EQ(M()->_sortedViews, (std::vector<ViewPtr>{top, m2, m1, a}));
    EXPECT_EQ(M()->GetTopView(), top);
    EXPECT_EQ(ignored->Controller->canvas->sortingLayerID(), 109);
    // The ignored view is missing from the sorted list but still used up an order, so the five
    // opens bring the counter to 5.
    EXPECT_EQ(M()->UIOrder, 5);
}

TEST_F(UIManagerTest, MaskModesSetTheTouchTargetAndColour) {
    struct Case {
        Vell::Task<ViewPtr> task;
        bool interactable;
        Vell::Color color;
    };
    const Vell::Color custom(0, 0, 0, 0.7f);
    // The two settings are independent: modes 2 and 4 make the mask's button interactable, modes 3
    // and 4 use the custom colour. The four opens are all started before the first is awaited.
    std::vector<Case> cases;
    cases.push_back({M()->OpenView(typeid(MaskView<1>)), false, Vell::Color(0, 0, 0, 0)});
    cases.push_back({M()->OpenView(typeid(MaskView<2>)), true, Vell::Color(0, 0, 0, 0)});
    cases.push_back({M()->OpenView(typeid(MaskView<3>)), false, custom});
    cases.push_back({M()->OpenView(typeid(MaskView<4>)), true, custom});
    for (Case& c : cases) {
        const ViewPtr v = Await(c.task);
        // The mask must be the first child, so that the view's own content is drawn over it.
        const Ref<Vell::Transform> mask = v->ViewObject->transform()->GetChild(0);
        EXPECT_EQ(mask->name(), "UIMask");
        EXPECT_EQ(mask->GetComponent<Vell::Button>()->interactable(), c.interactable) << v->Name;
        EXPECT_EQ(mask->GetComponent<Vell::Image>()->color(), c.color) << v->Name;
    }
    // A touch on the mask reaches the view's hook, whose base closes it.
    const ViewPtr v = cases[1].task.Result();
    v->ViewObject->transform()->GetChild(0)->GetComponent<Vell::Button>()->onClick.Invoke();
    // Checked without running a frame: the close triggered by the click removes the view from the
    // register at once.
    EXPECT_EQ(M()->GetViews(typeid(MaskView<2>)), nullptr);
}

TEST_F(UIManagerTest, CloseViewAnswersAndCloseAllKeepsTheWhitelist) {
    EXPECT_FALSE(M()->CloseView(typeid(UIView)));
    EXPECT_FALSE(M()->CloseView(typeid(MultiView)));  // never opened
    const ViewPtr m = Await(Open<MultiView>());
    m->Close();
    // The answer tells whether the type has an entry, not whether something was closed. A
    // multi-instance type keeps its empty list, so it still answers true.
    EXPECT_TRUE(M()->CloseView(typeid(MultiView)));  // an empty list stays
    EXPECT_FALSE(M()->CloseView(typeid(AView), m));

    const ViewPtr a = Await(Open<AView>());
    const ViewPtr c = Await(Open<CView>());
    const ViewPtr m2 = Await(Open<MultiView>());
    // The whitelist goes by type, so each open CView would be spared.
    const std::vector<ViewType> keep = {typeid(CView)};
    M()->CloseAllView(&keep, false);
    EXPECT_EQ(M()->GetViews(typeid(AView)), nullptr);
    EXPECT_TRUE(M()->GetViews(typeid(MultiView))->empty());
    EXPECT_EQ(M()->GetTopView(), c);
    EXPECT_TRUE(a->ViewObject.IsAlive());  // waits for its delayed destruction

    M()->CloseAllView(nullptr, true);
    EXPECT_EQ(M()->GetTopView(), nullptr);
    Frames(1);
    // Passing true skips the destroy delay, also for views that an earlier call had closed and
    // left waiting, such as this one. One frame is far too short for the delay itself.
    EXPECT_FALSE(a->ViewObject.IsAlive());
    EXPECT_FALSE(c->ViewObject.IsAlive());
    EXPECT_FALSE(m2->ViewObject.IsAlive());
}

TEST_F(UIManagerTest, FailedInitDoesNotPoisonLaterOpens) {
    fake_->SetMode("AView", Vell::FakeAssetProvider::Mode::Fail, 0, "gone");
    auto failed = Open<AView>();
    for (int i = 0; i < 5; ++i) Vell::Engine::Step(1.0f / 60.0f);
    ASSERT_TRUE(failed.IsFaulted());
    // The failed instance must leave the pending singletons. If it stayed, the next open would be
    // handed that broken view instead of starting a new load.
    EXPECT_EQ(UIManager::_openingSingletonViews().Count(), 0u);

    fake_->SetMode("AView", Vell::FakeAssetProvider::Mode::Immediate);
    const ViewPtr a = Await(Open<AView>());
    ASSERT_NE(a, nullptr);
    EXPECT_TRUE(a->IsInitialized);
    EXPECT_EQ(M()->GetTopView(), a);
}

TEST_F(UIManagerTest, TheParameterIsHandedOverUncheckedOnEveryOpen) {
    // The screen reads its arguments when shown; the manager opens it whatever it is given.
    const ViewPtr typed = Await(Open<TypedView>());
    ASSERT_NE(typed, nullptr);
    EXPECT_EQ(typed->Param, nullptr);
    // The asset name comes from the view's registered info and can differ from the class name.
    EXPECT_EQ(fake_->Loads("TypedAsset"), 1);

    auto param = std::make_shared<TypedViewParam>();
    param->value = 3;
    // Opening a singleton that is already open returns the same instance with its parameter
    // replaced; nothing is loaded again.
    EXPECT_EQ(Await(Open<TypedView>(param)), typed);
    EXPECT_EQ(typed->ParamAs<TypedViewParam>("TypedViewParam")->value, 3);

    const auto other = std::make_shared<UIViewParam>();
    EXPECT_EQ(Await(Open<TypedView>(other)), typed);
    // A plain UIViewParam is stored as it is. Its type matters only to ParamAs, which is told the
    // type to expect.
    EXPECT_EQ(typed->Param, other);
    EXPECT_EQ(fake_->Loads("TypedAsset"), 1);
    EXPECT_FALSE(Vell::Log::Contains(Vell::LogLevel::Error, "TypedViewParam not found"));
}

TEST_F(UIManagerTest, ScreensWithoutInfoOrControllerAreNotBuilt) {
    EXPECT_EQ(Await(Open<UnlistedView>()), nullptr);
    EXPECT_TRUE(
        Vell::Log::Contains(Vell::LogLevel::Error, "The view is not marked with UIViewInfoAttribute"));
    // Refused before an order was taken, so the counter has not moved.
    EXPECT_EQ(M()->UIOrder, 0);

    // A prefab whose root has another controller class.
    UIViewRegistry::Register<AView, TypedController>(UIViewInfo("AView"));
    auto wrong = Open<AView>();
    for (int i = 0; i < 5; ++i) Vell::Engine::Step(1.0f / 60.0f);
    EXPECT_TRUE(wrong.IsFaulted());
    EXPECT_TRUE(Vell::Log::Contains(Vell::LogLevel::Error, "AViewController not found"));
    Frames(1);
    // The object built before the controller check failed has to be cleaned up; it is looked for
    // after one more frame.
    EXPECT_FALSE(Vell::GameObject::Find("AView").IsSet());
    // The registration outlives this test, so it is put back for others that open AView. The
    // checks above are EXPECTs, which carry on after a failure, so this line is still reached.
    UIViewRegistry::Register<AView>(UIViewInfo("AView"));
}

TEST_F(UIManagerTest, AViewWhoseObjectIsGoneIsUnregistered) {
    // Gone between its registration and its show.
    auto task = Open<AView>();
    // One frame is enough for the view to be registered but not for the open to complete, which is
    // the gap this part needs. The assertion below guards that timing.
    Vell::Engine::Step(1.0f / 60.0f);
    ASSERT_FALSE(task.IsCompleted());
    const ViewPtr ghost = M()->GetTopView();
    ASSERT_NE(ghost, nullptr);
    Vell::Object::DestroyImmediate(ghost->ViewObject);
    // Lets the open run to its end, where it has to notice the missing object and take the view
    // out of the register again.
    Await(task);
    EXPECT_EQ(M()->GetTopView(), nullptr);
    EXPECT_EQ(M()->GetViews(typeid(AView)), nullptr);

    // Gone while open: the next open builds and registers a new one.
    const ViewPtr a = Await(Open<AView>());
    Vell::Object::DestroyImmediate(a->ViewObject);
    const ViewPtr fresh = Await(Open<AView>());
    EXPECT_NE(fresh, a);
    // The dead view is replaced and not kept beside the new one: the list holds exactly one entry.
    EXPECT_EQ(*M()->GetViews(typeid(AView)), std::vector<ViewPtr>{fresh});
    EXPECT_EQ(M()->GetTopView(), fresh);
}

TEST_F(UIManagerTest, ClosingBeforeInitEndsLogsAndShowsNothing) {
    auto task = Open<AView>();
    // The task has no result yet, so the pending instance is taken from the manager's own map,
    // where it is found as soon as Open returns.
    const ViewPtr pending = UIManager::_openingSingletonViews().Get(typeid(AView));
    pending->Close();
    EXPECT_TRUE(Vell::Log::Contains(Vell::LogLevel::Error, "AView 尚未初始化完成就被关闭了！"));
    // A close this early does not fault the open; its caller gets null, as with a lost parent
    // node.
    EXPECT_EQ(Await(task), nullptr);
    Frames(1);
    EXPECT_FALSE(Vell::GameObject::Find("AView").IsSet());
    EXPECT_EQ(M()->GetTopView(), nullptr);
}

}  // namespace
}  // namespace Oru::Test
