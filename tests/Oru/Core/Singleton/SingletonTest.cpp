/*
 * Checks when singletons are created, found, kept and destroyed, for plain classes and for
 * components living on scene objects. Instance either finds an existing component or builds one,
 * Dispose and Destroy end it, and the next Instance call builds anew unless the application has
 * quit. The init counters show that set-up runs once per object, not once per access. Component
 * tests depend on Frames, because destruction outside test mode is carried out as the frame is
 * stepped.
 */
#include <gtest/gtest.h>

#include <string>

#include "Oru/Core/Singleton/MonoSingleton.h"
#include "Oru/Core/Singleton/PersistentMonoSingleton.h"
#include "Oru/Core/Singleton/Singleton.h"
#include "Vell/Core/Scene.h"
#include "tests/Support/EngineTest.h"

namespace Oru::Test {

using namespace Oru::Singleton;

class Registry final : public Oru::Singleton::Singleton<Registry> {
public:
    int inits = 0;
    void OnSingletonInit() override { ++inits; }

private:
    // The constructor is private, so the creator needs this friendship to make the object.
    friend class Oru::Singleton::SingletonCreator;
    Registry() = default;
};

// The public constructor is the point here: it is what makes Instance refuse the type.
class Open final : public Oru::Singleton::Singleton<Open> {
public:
    Open() = default;
};

class Tree final : public MonoSingleton<Tree> {
public:
    int inits = 0;
    void OnSingletonInit() override { ++inits; }
};

class Deep final : public MonoSingleton<Deep> {
public:
    // Names the object hierarchy to hang the component on: Managers at the top with Audio below
    // it.
    static constexpr MonoSingletonPathAttribute MonoSingletonPath{"Managers/Audio"};
};

class SingletonTest : public Vell::Test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // An empty scene to switch to, for the tests that look at what survives a load.
        Vell::SceneManager::AddScene("Next", [] {});
    }
};

TEST_F(SingletonTest, PlainInstanceIsMadeOnceUntilDisposed) {
    const std::shared_ptr<Registry> first = Registry::Instance();
    EXPECT_EQ(Registry::Instance(), first);
    EXPECT_EQ(first->inits, 1);

    first->Dispose();
    const std::shared_ptr<Registry> second = Registry::Instance();
    // Holding the first object keeps its address in use, so the new one cannot compare equal by
    // landing on the same memory.
    EXPECT_NE(second, first);
    EXPECT_EQ(second->inits, 1);
    EXPECT_EQ(first->inits, 1);  // still held by this test, not re-initialised
}

TEST_F(SingletonTest, PlainTypeNeedsANonPublicParameterlessConstructor) {
    try {
        Open::Instance();
        FAIL() << "no failure";
    } catch (const Vell::InvalidOperationError& e) {
        EXPECT_STREQ(e.what(), "Oru.Test.Open中不存在私有的无参构造函数");
    }
    EXPECT_THROW(Open::Instance(), Vell::InvalidOperationError);  // nothing was kept
}

TEST_F(SingletonTest, ComponentAlreadyInTheSceneBecomesTheInstance) {
    Vell::Ref<Tree> placed = Vell::GameObject::Create("Placed")->AddComponent<Tree>();
    // The placed component is found, not built. Its init runs on this first access and is not
    // repeated by the second.
    EXPECT_EQ(Tree::Instance(), placed);
    EXPECT_EQ(Tree::Instance(), placed);
    EXPECT_EQ(placed->inits, 1);
}

TEST_F(SingletonTest, ComponentIsBuiltOnAnObjectNamedAfterTheTypeThatSurvivesSceneLoads) {
    Vell::Ref<Tree> tree = Tree::Instance();
    ASSERT_TRUE(tree.IsAlive());
    EXPECT_EQ(tree->gameObject()->name(), "Tree");
    EXPECT_EQ(tree->inits, 1);
    Vell::SceneManager::LoadScene("Next");
    Frames(1);
    EXPECT_TRUE(tree.IsAlive());
    EXPECT_EQ(Tree::Instance(), tree);
}

TEST_F(SingletonTest, PathBuildsEveryLevelAndOnlyTheTopIsKeptAcrossScenes) {
    Vell::Ref<Deep> deep = Deep::Instance();
    ASSERT_TRUE(deep.IsAlive());
    EXPECT_EQ(deep->gameObject()->name(), "Audio");
    Vell::Ref<Vell::Transform> top = deep->transform()->parent();
    ASSERT_TRUE(top.IsSet());
    EXPECT_EQ(top->gameObject()->name(), "Managers");
    EXPECT_FALSE(top->parent().IsSet());

    Vell::SceneManager::LoadScene("Next");
    Frames(1);
    // Audio is not a top-level object itself; it outlives the load because its parent Managers
    // does.
    EXPECT_TRUE(deep.IsAlive());
}

TEST_F(SingletonTest, PathReusesObjectsThatExist) {
    Vell::Ref<Vell::GameObject> managers = Vell::GameObject::Create("Managers");
    Vell::Ref<Vell::GameObject> audio = Vell::GameObject::Create("Audio");
    audio->transform()->SetParent(managers->transform());
    EXPECT_EQ(Deep::Instance()->gameObject(), audio);
    // One child means that the Audio already there was taken and no second one was put beside it.
    EXPECT_EQ(managers->transform()->childCount(), 1);
}

TEST_F(SingletonTest, AfterQuitNothingIsBuiltAgain) {
    Vell::Ref<Tree> tree = Tree::Instance();
    // The Tree has to exist before the quit, because the flag is set through a living instance; a
    // type never built keeps it false.
    Vell::Application::Quit();
    EXPECT_TRUE(Tree::IsApplicationQuit());
    Frames(1);
    EXPECT_FALSE(tree.IsAlive());

    SingletonCreator::IsUnitTestMode(true);  // creation would work again, but for the flag
    EXPECT_FALSE(Tree::Instance().IsSet());
    EXPECT_FALSE(Vell::GameObject::Find("Tree").IsSet());
}

TEST_F(SingletonTest, NothingIsBuiltWhileTheApplicationIsNotPlaying) {
    Vell::Application::Quit();
    // Refused because the application is not playing. No Deep existed at the quit, so its own flag
    // is still false.
    EXPECT_FALSE(Deep::Instance().IsSet());
    EXPECT_FALSE(Deep::IsApplicationQuit());
}

TEST_F(SingletonTest, DestroyingAnotherComponentKeepsTheInstanceAndItsState) {
    Vell::Ref<Tree> tree = Tree::Instance();
    // A second component made while an instance exists does not take its place, and its
    // destruction must not clear the stored instance.
    Vell::Ref<Tree> stray = Vell::GameObject::Create("Stray")->AddComponent<Tree>();
    Vell::Object::Destroy(stray->gameObject());
    Frames(1);
    EXPECT_EQ(Tree::Instance(), tree);
    EXPECT_EQ(tree->inits, 1);

    Vell::Object::Destroy(tree->gameObject());
    Frames(1);
    // Destroying the real instance does clear the way: the next access builds a new object.
    Vell::Ref<Tree> next = Tree::Instance();
    EXPECT_TRUE(next.IsAlive());
    EXPECT_NE(next, tree);
}

TEST_F(SingletonTest, DisposeInTestModeDestroysTheObjectAndItsAncestorsAtOnce) {
    SingletonCreator::IsUnitTestMode(true);
    Vell::Ref<Deep> deep = Deep::Instance();
    Vell::Ref<Vell::GameObject> top = deep->transform()->parent()->gameObject();
    // No frame is stepped before the checks, so in test mode the whole path is gone when Dispose
    // returns.
    deep->Dispose();
    EXPECT_FALSE(deep.IsAlive());
    EXPECT_FALSE(top.IsAlive());

    Vell::Ref<Deep> again = Deep::Instance();
    EXPECT_TRUE(again.IsAlive());
    again->Dispose();
}

TEST_F(SingletonTest, DisposeOutsideTestModeWaitsForTheEndOfTheFrame) {
    Vell::Ref<Tree> tree = Tree::Instance();
    tree->Dispose();
    // Until the frame is stepped the component is still alive, and Instance keeps handing it out.
    EXPECT_EQ(Tree::Instance(), tree);
    Frames(1);
    EXPECT_FALSE(tree.IsAlive());
}

// Derives from Behaviour and ISingleton only; MonoSingletonProperty adds the instance handling
// from outside.
class Holder final : public Vell::Behaviour, public ISingleton {
public:
    int inits = 0;
    void OnSingletonInit() override { ++inits; }
};

TEST_F(SingletonTest, PropertyFormsServeTypesThatCannotDerive) {
    Vell::Ref<Holder> holder = MonoSingletonProperty<Holder>::Instance();
    EXPECT_EQ(MonoSingletonProperty<Holder>::Instance(), holder);
    SingletonCreator::IsUnitTestMode(true);
    MonoSingletonProperty<Holder>::Dispose();
    EXPECT_FALSE(holder.IsAlive());
    EXPECT_NE(MonoSingletonProperty<Holder>::Instance(), holder);
}

class Keeper final : public PersistentMonoSingleton<Keeper> {
public:
    // Opens the inherited isEnabled to the test.
    bool enabledFlag() const { return isEnabled; }
};

TEST_F(SingletonTest, LaterPersistentDuplicateRemovesItself) {
    Vell::Ref<Keeper> first = Vell::GameObject::Create("First")->AddComponent<Keeper>();
    Vell::Ref<Keeper> second = Vell::GameObject::Create("Second")->AddComponent<Keeper>();
    Frames(1);
    EXPECT_TRUE(first.IsAlive());
    // The second component finds First in place and gives way, so the instance does not depend on
    // which one is asked for later.
    EXPECT_FALSE(second.IsAlive());
    EXPECT_TRUE(first->enabledFlag());
    EXPECT_EQ(Keeper::Instance(), first);
}

class Swap final : public ReplaceableMonoSingleton<Swap> {};

TEST_F(SingletonTest, NewerReplaceableInstanceReplacesOlderOnes) {
    Vell::Ref<Swap> old = Swap::Instance();
    EXPECT_EQ(old->gameObject()->hideFlags, 61u);
    // Made without a frame in between, so it carries the same time as the first. Neither counts as
    // older, and both stay.
    Vell::Ref<Swap> same = Vell::GameObject::Create("Same")->AddComponent<Swap>();
    Frames(1);
    EXPECT_TRUE(old.IsAlive());  // equal times leave both
    // A frame has passed, so this one is later than the other two, and both of them are removed
    // for it.
    Vell::Ref<Swap> newer = Vell::GameObject::Create("Newer")->AddComponent<Swap>();
    Frames(1);
    EXPECT_FALSE(old.IsAlive());
    EXPECT_FALSE(same.IsAlive());
    EXPECT_EQ(Swap::Instance(), newer);
}

}  // namespace Oru::Test
