/*
 * Loads and unloads small scenes and checks what lives on, in which order things happen and what
 * failures leave behind. Each scene is a factory registered by name, which builds a probe when the
 * scene is loaded. The probes' hooks and the scene listeners write to the same Trace(), so one
 * list shows how destruction, unloading, building and loading interleave.
 */
#include <gtest/gtest.h>

#include "Vell/Core/GameObject.h"
#include "Vell/Core/Log.h"
#include "Vell/Core/Scene.h"
#include "tests/Support/EngineTest.h"
#include "tests/Vell/Core/Probe.h"

namespace Vell {
namespace {

using Test::MakeProbe;
using Test::Trace;
using Lines = std::vector<std::string>;

class SceneTest : public Test::EngineTest {
protected:
    // Scenes and listeners are registered after the base SetUp, and anew for each test. The lambda
    // keeps its own std::string of the name, since it runs long after the loop is over.
    void SetUp() override {
        EngineTest::SetUp();
        Trace().clear();
        for (const char* name : {"Town", "Battle", "Overlay"})
            SceneManager::AddScene(name, [n = std::string(name)] { MakeProbe(n + "Thing"); });
        SceneManager::sceneLoaded().Add([](Scene s, LoadSceneMode m) {
            Trace().push_back("loaded " + s.name() + (m == LoadSceneMode::Single ? " single" : " additive"));
        });
        // Writes the handle number, which the test can still read from its own Scene value after
        // the scene is gone.
        SceneManager::sceneUnloaded().Add(
            [](Scene s) { Trace().push_back("unloaded " + std::to_string(s.handle())); });
    }
};

TEST_F(SceneTest, ASingleLoadDestroysTheOldSceneAndKeepsSurvivors) {
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "Untitled");
    const Scene town = SceneManager::LoadScene("Town");
    Ref<GameObject> survivor = GameObject::Create("Survivor");
    Ref<GameObject> child = GameObject::Create("SurvivorChild");
    child->transform()->SetParent(survivor->transform());
    // Moves the root into a scene of its own named "DontDestroyOnLoad", and its child goes along.
    Object::DontDestroyOnLoad(survivor);
    Object::DontDestroyOnLoad(child);  // not a root: refused, the parent carries it anyway
    Ref<GameObject> townThing = GameObject::Find("TownThing");
    EXPECT_EQ(townThing->scene(), town);
    Trace().clear();

    const Scene battle = SceneManager::LoadScene("Battle");
    // The old scene is fully torn down and announced before the new factory runs, and sceneLoaded
    // comes last, when the new objects are awake.
    EXPECT_EQ(Trace(), (Lines{"TownThing:OnDisable", "TownThing:OnDestroy",
                              "unloaded " + std::to_string(town.handle()), "BattleThing:Awake",
                              "BattleThing:OnEnable", "loaded Battle single"}));
    EXPECT_FALSE(townThing.IsAlive());
    // A Scene value is a handle: it stays usable after the unload but reports that it's no longer
    // valid.
    EXPECT_FALSE(town.IsValid());
    EXPECT_TRUE(survivor.IsAlive());
    EXPECT_TRUE(child.IsAlive());
    EXPECT_EQ(survivor->scene().name(), "DontDestroyOnLoad");
    EXPECT_EQ(SceneManager::GetActiveScene(), battle);
    // The scene that holds the survivors isn't counted.
    EXPECT_EQ(SceneManager::sceneCount(), 1);
    EXPECT_TRUE(Log::Contains(LogLevel::Warning, "DontDestroyOnLoad only works for root GameObjects"));
}

TEST_F(SceneTest, AdditiveScenesBuildIntoThemselvesAndUnloadAlone) {
    const Scene town = SceneManager::LoadScene("Town");
    const Scene overlay = SceneManager::LoadScene("Overlay", LoadSceneMode::Additive);
    // An additive load leaves the active scene as it was, yet the factory's objects land in the
    // scene being loaded, as the checks below show.
    EXPECT_EQ(SceneManager::GetActiveScene(), town);
    EXPECT_EQ(SceneManager::sceneCount(), 2);
    EXPECT_EQ(GameObject::Find("OverlayThing")->scene(), overlay);
    EXPECT_EQ(overlay.rootCount(), 1);

    EXPECT_TRUE(SceneManager::UnloadScene("Overlay"));
    EXPECT_FALSE(GameObject::Find("OverlayThing").IsSet());
    EXPECT_TRUE(GameObject::Find("TownThing").IsSet());
    // The last loaded scene stays.
    EXPECT_FALSE(SceneManager::UnloadScene(town));
    EXPECT_FALSE(SceneManager::UnloadScene("Nowhere"));
}

TEST_F(SceneTest, AnUnknownSceneIsAnErrorAndChangesNothing) {
    MakeProbe("Keep");
    // An unknown name is reported by an invalid Scene and a logged error, not by an exception. The
    // current scene must not be torn down before the name is known to exist.
    const Scene s = SceneManager::LoadScene("Missing");
    EXPECT_FALSE(s.IsValid());
    EXPECT_TRUE(Log::Contains(LogLevel::Error, "Scene 'Missing' couldn't be loaded"));
    EXPECT_TRUE(GameObject::Find("Keep").IsSet());
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "Untitled");
}

TEST_F(SceneTest, AFailingListenerOrFactoryDoesNotStopTheLoad) {
    // Throws after one object is built, so the test can tell a partly built scene from one that
    // was rolled back. Half stays, and the scene counts as loaded.
    SceneManager::AddScene("Broken", [] {
        MakeProbe("Half");
        throw std::runtime_error("factory failed");
    });
    SceneManager::sceneLoaded().Add(
        [](Scene, LoadSceneMode) { throw std::runtime_error("listener failed"); });
    // Added after the throwing listener, so its line proves that the remaining listeners are still
    // called.
    SceneManager::sceneLoaded().Add([](Scene, LoadSceneMode) { Trace().push_back("after the failing one"); });
    const Scene s = SceneManager::LoadScene("Broken");
    EXPECT_TRUE(s.IsValid());
    EXPECT_TRUE(Log::Contains(LogLevel::Exception, "factory failed"));
    EXPECT_TRUE(Log::Contains(LogLevel::Exception, "listener failed"));
    EXPECT_EQ(Trace().back(), "after the failing one");
    EXPECT_TRUE(GameObject::Find("Half").IsSet());
}

}  // namespace
}  // namespace Vell
