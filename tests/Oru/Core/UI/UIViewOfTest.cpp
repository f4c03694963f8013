/*
 * Tests screens whose widgets, controller and parameter are declared in code. The macros and
 * templates put these declarations into the component and view registries; the tests read the
 * entries back, then open screens from a generated skeleton prefab to see that the declared paths
 * lead to live widgets. Weakly bound handlers and opening by name are covered as well. The fixture
 * comes from the shared test views, so its engine set-up and catalog apply unless a test replaces
 * them.
 */
#include <gtest/gtest.h>

#include "Oru/Core/UI/UIViewOf.h"
#include "Vell/UI/Selectable.h"
#include "Vell/UI/Text.h"
#include "tests/Oru/Core/UI/UITestViews.h"

namespace Oru::Test {
namespace {

using Vell::Ref;

// The order of these declarations is part of what is tested: the registry must list the references
// in the same order.
class DeclaredViewController : public UIControllerOf<DeclaredViewController> {
public:
    ORU_WIDGET(Vell::Button, btnOk, "Panel/BtnOk");
    ORU_WIDGET(Vell::UI::Text, txtTitle, "Panel/Title/TxtTitle");
    ORU_WIDGET(Vell::GameObject, panel, "Panel");
    ORU_WIDGET(Vell::Button, btnSpare, "");
};

// The second template argument replaces the view controller base with a plain Behaviour, so the
// fields registered are the widgets without the view settings.
class DeclaredCell : public UIControllerOf<DeclaredCell, Vell::Behaviour> {
public:
    ORU_WIDGET(Vell::UI::Text, txtName, "TxtName");
};

// Mixes a widget with an ordinary field, to show how the registration macro orders the two kinds.
class DeclaredPart : public UIControllerOf<DeclaredPart, Vell::Behaviour> {
public:
    ORU_WIDGET(Vell::UI::Text, label, "Label");
    int count = 0;
};

class CountingView : public UIView {
public:
    int hits = 0;
    void Bump() { ++hits; }
};

class DeclaredViewParam : public UIViewParam {
public:
    std::string title;
};

// Several lets two copies be open at once, which the skeleton test needs. The using declaration
// makes controller() public so that the test can reach the widgets.
class DeclaredView : public UIViewOf<DeclaredViewController, DeclaredViewParam, UIViewInstances::Several> {
public:
    using UIViewOf::controller;

protected:
    // Works only if both the typed controller and the typed parameter have arrived, so the title
    // on screen proves the two at once.
    void OnShow() override { controller()->txtTitle->text(param()->title); }
};

}  // namespace

ORU_REGISTER_VIEW(DeclaredView);
ORU_REGISTER_COMPONENT(DeclaredPart, .Field("count", &DeclaredPart::count));

namespace {

// Climbs from t itself, so a transform counts as below itself. The climb ends when a parent is
// unset, and gives false if root was not met.
bool Below(Ref<Vell::Transform> t, const Ref<Vell::Transform>& root) {
    for (; t.IsSet(); t = t->parent())
        if (t == root) return true;
    return false;
}

class UIViewOfTest : public UIManagerFixture {};

TEST_F(UIViewOfTest, WidgetsDeclaredOnceAreRegisteredInOrderWithTheControllerSettings) {
    const auto* info = Vell::ComponentRegistry::Find("DeclaredViewController");
    ASSERT_NE(info, nullptr);
    // This setting is not declared in DeclaredViewController, so finding it shows that the base's
    // settings were registered too.
    EXPECT_NE(info->Field("cacheWhenClosed"), nullptr);
    // The inherited settings are fields as well, so only references are gathered. Comparing whole
    // vectors checks names, paths and order together.
    std::vector<std::pair<std::string, std::string>> references;
    for (const auto& f : info->fields)
        if (f.isReference) references.emplace_back(f.name, f.defaultPath);
    EXPECT_EQ(references,
              (std::vector<std::pair<std::string, std::string>>{{"btnOk", "Panel/BtnOk"},
                                                                {"txtTitle", "Panel/Title/TxtTitle"},
                                                                {"panel", "Panel"},
                                                                {"btnSpare", ""}}));
    // A component that is no screen's controller has its widgets but no view settings.
    RegisterComponent<DeclaredCell>("DeclaredCell");
    // Registered by hand just above, as no macro does it for this type.
    const auto* cell = Vell::ComponentRegistry::Find("DeclaredCell");
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->Field("cacheWhenClosed"), nullptr);
    ASSERT_NE(cell->Field("txtName"), nullptr);
    EXPECT_EQ(cell->Field("txtName")->defaultPath, "TxtName");
    // The registration macro gives the widgets first, then the rest of its chain.
    const auto* part = Vell::ComponentRegistry::Find("DeclaredPart");
    ASSERT_NE(part, nullptr);
    ASSERT_EQ(part->fields.size(), 2u);
    EXPECT_EQ(part->fields[0].name, "label");
    EXPECT_EQ(part->fields[0].defaultPath, "Label");
    EXPECT_EQ(part->fields[1].name, "count");
    EXPECT_FALSE(part->fields[1].isReference);

    // The names are expected to match the types given to UIViewOf, though the registration line
    // names the view alone.
    const auto* entry = UIViewRegistry::Find(typeid(DeclaredView));
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->controllerName, "DeclaredViewController");
    EXPECT_EQ(entry->paramName, "DeclaredViewParam");
}

// The skeleton prefabgen writes opens as it is; each open copy's widgets are
// its own, and several copies may be open.
TEST_F(UIViewOfTest, ScreensFromTheSkeletonOpenWithTheirOwnWidgetsAndArguments) {
    // The skeleton goes through text and back before loading, as it would if it were written to a
    // file and read again.
    Vell::FakeAssetProvider::Item prefab;
    prefab.key = "DeclaredView";
    prefab.kind = "prefab";
    prefab.object = Vell::PrefabLoader::Load(
        nlohmann::json::parse(Vell::PrefabLoader::Skeleton("DeclaredViewController", "DeclaredView").dump()),
        "DeclaredView");
    // Replaces the catalog from SetUp; this one lists the single prefab the test opens.
    fake_ = Vell::FakeAssetProvider::Install({prefab});

    // Holds on to both views, so the first is still there to be compared after the second has
    // opened.
    std::vector<std::shared_ptr<DeclaredView>> views;
    for (const char* title : {"first", "second"}) {
        auto param = std::make_shared<DeclaredViewParam>();
        param->title = title;
        views.push_back(Await(Open<DeclaredView>(param)));
        ASSERT_NE(views.back(), nullptr) << title;
    }
    ASSERT_NE(views[0], views[1]);
    for (std::size_t i = 0; i < views.size(); ++i) {
        const DeclaredViewController& c = *views[i]->controller();
        ASSERT_TRUE(c.btnOk.IsAlive());
        ASSERT_TRUE(c.txtTitle.IsAlive());
        ASSERT_TRUE(c.panel.IsAlive());
        EXPECT_FALSE(c.btnSpare.IsSet());
        EXPECT_EQ(c.txtTitle->gameObject()->name(), "TxtTitle");
        // Checked after both have opened: if the copies shared a text widget, the first would now
        // read "second".
        EXPECT_EQ(c.txtTitle->text(), i == 0 ? "first" : "second");
        for (const Ref<Vell::Transform>& t : {c.btnOk->transform(), c.panel->transform()})
            EXPECT_TRUE(Below(t, views[i]->ViewObject->transform()));
    }
}

// A weakly bound handler acts while its view lives, keeps it alive through a
// call that drops the last owner, and is inert once the view is gone.
TEST(BindWeakTest, AHandlerActsOnlyWhileItsViewLives) {
    // Two owners are kept so that the test can drop one from outside and leave the other for a
    // handler to drop from inside.
    auto view = std::make_shared<CountingView>();
    std::shared_ptr<CountingView> owner = view;
    // Passes its argument on and returns the handler's result, so add(2) gives 2. The member
    // function bound next takes hits to 3.
    auto add = BindWeak(view.get(), [](CountingView& v, int by) { return v.hits += by; });
    auto bump = BindWeak(view.get(), &CountingView::Bump);
    auto closeSelf = BindWeak(view.get(), [&owner](CountingView& v) {
        owner.reset();
        v.Bump();
    });
    EXPECT_EQ(add(2), 2);
    bump();
    EXPECT_EQ(view->hits, 3);

    const std::weak_ptr<CountingView> seen = view;
    // Now owner is the last owner, and closeSelf releases it before calling Bump. The handler must
    // therefore hold the view itself until it returns, or Bump would run on a destroyed object.
    view.reset();
    closeSelf();
    EXPECT_TRUE(seen.expired());
    // With the view gone the handler is not run, and the caller gets 0, the default of its int
    // result.
    EXPECT_EQ(add(5), 0);
    bump();

    // A view no one owns yet binds to nothing.
    CountingView loose;
    // The view is on the stack and no shared_ptr owns it, so there is nothing to lock and hits
    // stays at 0 even though the object is alive.
    BindWeak(&loose, &CountingView::Bump)();
    EXPECT_EQ(loose.hits, 0);
}

// The refused name comes first, so the checks after it show that a failed call leaves no pending
// opening behind and that AView is not open yet.
TEST_F(UIViewOfTest, OpenByNameOpensARegisteredScreenAndRefusesAnUnknownName) {
    EXPECT_FALSE(UIManager::OpenByName("NoSuchView"));
    EXPECT_TRUE(UIManager::_openingSingletonViews().Empty());
    EXPECT_EQ(UIManager::Instance()->GetViews(typeid(AView)), nullptr);

    EXPECT_TRUE(UIManager::OpenByName("AView"));
    // A true result does not mean the view is already up, so frames are stepped until it appears,
    // up to 120 of them.
    for (int i = 0; i < 120 && !UIManager::Instance()->GetSingletonView(typeid(AView)); ++i)
        Vell::Engine::Step(1.0f / 60.0f);
    EXPECT_NE(UIManager::Instance()->GetSingletonView(typeid(AView)), nullptr);
}

}  // namespace
}  // namespace Oru::Test
