/*
 * Checks how the red-dot widgets follow the tree: they bind to a path, show or hide a child object
 * by its value, and in the number variant write the value as text. A widget binds either when it
 * is enabled or, if marked as hand-bound, when Register is called.
 */
#include <gtest/gtest.h>

#include "App/Runtime/Common/RedDotTipUI.h"
#include "Oru/Core/RedDot/RedDotMananger.h"
#include "Vell/Core/GameObject.h"
#include "tests/Support/EngineTest.h"

namespace App::Runtime::Test {
namespace {

using Common::RedDotNumUI;
using Common::RedDotTipUI;
using Oru::RedDot::Runtime::RedDotMananger;

class RedDotWidgetsTest : public Vell::Test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        tree = RedDotMananger::Instance();
    }
    template <class W>
    Vell::Ref<W> Widget(const std::string& path, bool byHand) {
        auto go = Vell::GameObject::Create("Dot");
        // The object stays inactive while its fields are filled in, so the component first becomes
        // active with its path and binding mode already set.
        go->SetActive(false);
        auto w = go->AddComponent<W>();
        auto dot = Vell::GameObject::Create("RedDot");
        dot->transform()->SetParent(go->transform(), false);
        w->RedDot = dot;
        w->Path = path;
        w->HandAddListener = byHand;
        go->SetActive(true);
        return w;
    }
    static bool Shown(const Vell::Ref<RedDotTipUI>& w) { return w->RedDot->activeSelf(); }
    Vell::Ref<RedDotMananger> tree;
};

TEST_F(RedDotWidgetsTest, AnAssetBoundDotFollowsItsPathWhileVisible) {
    tree->ChangeValue("Main/A/x", 0);
    auto parent = Widget<RedDotTipUI>("Main/A", false);
    EXPECT_FALSE(Shown(parent));
    tree->ChangeValue("Main/A/y", 1);
    // The parent's value is a sum over its children, so frames must pass before it reaches the
    // widget.
    Frames(2);
    EXPECT_TRUE(Shown(parent));
    parent->gameObject()->SetActive(false);
    tree->ChangeValue("Main/A/y", 0);
    Frames(2);
    EXPECT_TRUE(Shown(parent)) << "hidden: no updates";
    // No frame runs before the check, so the widget has to read the current value as it is
    // enabled.
    parent->gameObject()->SetActive(true);
    EXPECT_FALSE(Shown(parent)) << "shown again: the current value";
}

TEST_F(RedDotWidgetsTest, RegisterRebindsAtOnceAndAHandBoundDotWaitsForIt) {
    auto w = Widget<RedDotNumUI>("", true);
    tree->ChangeValue("Main/B", 3);
    w->Register("Main/B");
    EXPECT_TRUE(Shown(Vell::Ref<RedDotTipUI>(w)));
    // Binding the same path twice must not leave a second listener behind; the change of Main/B to
    // 5 below would reveal one.
    w->Register("Main/B");
    tree->ChangeValue("Main/C", 0);
    w->Register("Main/C");
    EXPECT_FALSE(Shown(Vell::Ref<RedDotTipUI>(w)));
    tree->ChangeValue("Main/B", 5);
    EXPECT_FALSE(Shown(Vell::Ref<RedDotTipUI>(w))) << "the old path no longer reaches it";

    // Hiding drops the binding, and showing again does not restore it for a hand-bound widget.
    w->gameObject()->SetActive(false);
    w->gameObject()->SetActive(true);
    tree->ChangeValue("Main/C", 2);
    EXPECT_FALSE(Shown(Vell::Ref<RedDotTipUI>(w))) << "hand-bound: silent until its screen registers again";
    w->Register("Main/C");
    EXPECT_TRUE(Shown(Vell::Ref<RedDotTipUI>(w)));
}

TEST_F(RedDotWidgetsTest, ANumberDotWritesItsValueZeroIncluded) {
    auto w = Widget<RedDotNumUI>("", true);
    auto text = Vell::GameObject::Create("Num")->AddComponent<Vell::UI::Text>();
    w->Num = text;
    tree->ChangeValue("Main/N", 3);
    w->Register("Main/N");
    EXPECT_EQ(text->text(), "3");
    // Zero hides the dot but is still written to the text.
    tree->ChangeValue("Main/N", 0);
    EXPECT_EQ(text->text(), "0");
    EXPECT_FALSE(w->RedDot->activeSelf());
}

}  // namespace
}  // namespace App::Runtime::Test
