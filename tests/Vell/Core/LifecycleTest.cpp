/*
 * Compares the order of engine hooks, line for line, with an expected trace. Probes made by
 * MakeProbe append to Trace(), a list shared by the whole process, and Frames moves the engine on.
 * Take drains that list, so a comparison sees just what happened since the drain before it.
 * Actions stored in a probe run inside its hooks, which lets a test create, destroy or throw in
 * the middle of a frame. The handles a test holds then show which objects are still alive and what
 * a dead one still allows.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "Vell/Core/Log.h"
#include "Vell/Core/Time.h"
#include "tests/Support/EngineTest.h"
#include "tests/Vell/Core/Probe.h"

namespace Vell {
namespace {

using Test::MakeProbe;
using Test::Probe;
using Test::Trace;
using Lines = std::vector<std::string>;

class LifecycleTest : public Test::EngineTest {
protected:
    // The base SetUp has to come first, since the lines below adjust engine state after it. The
    // trace is a static that outlives a test, so lines from an earlier test would stay in it
    // without the clear.
    void SetUp() override {
        EngineTest::SetUp();
        Trace().clear();
        // No fixed steps unless a test asks for them.
        Time::fixedDeltaTime = 100.0f;
    }
    static Lines Take() {
        // A moved-from vector has no specified content, so the clear makes it surely empty before
        // the next hooks write to it.
        Lines out = std::move(Trace());
        Trace().clear();
        return out;
    }
};

TEST_F(LifecycleTest, ObjectsCreatedDuringAFrameFollowTheEngineOrder) {
    // Both handles live outside the lambdas, because the object made in frame 1 is destroyed
    // through the same handle in frame 2.
    Ref<Probe> a;
    Ref<Probe> b;
    MakeProbe("S", {},
              {{"Update",
                [&](Probe&) {
                    if (Time::frameCount == 1) a = MakeProbe("A");
                    // Destroy is called before A has had its own Update in this frame, yet A still
                    // goes through Update and LateUpdate.
                    if (Time::frameCount == 2) Object::Destroy(a->gameObject());
                }},
               {"LateUpdate", [&](Probe&) {
                    if (Time::frameCount == 1) b = MakeProbe("B");
                }}});
    // MakeProbe activates the object as its last step, so Awake and OnEnable have run before any
    // frame; Start waits for the first one.
    EXPECT_EQ(Take(), (Lines{"S:Awake", "S:OnEnable"}));

    Frames(1);
    // Made in Update: woken at once, started before the late pass, late-updated this frame.
    // Made in LateUpdate: started and updated from the next frame.
    EXPECT_EQ(Take(), (Lines{"S:Start", "S:Update", "A:Awake", "A:OnEnable", "A:Start", "S:LateUpdate",
                             "B:Awake", "B:OnEnable", "A:LateUpdate"}));

    Frames(1);
    // B was made after the start pass of frame 1, so its Start opens this frame. A leaves only
    // after the late pass is over.
    EXPECT_EQ(Take(), (Lines{"B:Start", "S:Update", "A:Update", "B:Update", "S:LateUpdate", "A:LateUpdate",
                             "B:LateUpdate", "A:OnDisable", "A:OnDestroy"}));

    Frames(1);
    EXPECT_EQ(Take(), (Lines{"S:Update", "B:Update", "S:LateUpdate", "B:LateUpdate"}));
}

TEST_F(LifecycleTest, FixedUpdateRunsPerFixedStepBeforeUpdate) {
    // Replaces the 100 s step of the fixture, which would leave frames this short without a
    // FixedUpdate.
    Time::fixedDeltaTime = 0.02f;
    MakeProbe("P");
    // Drops the Awake and OnEnable lines, so the comparisons below begin with Start.
    Take();
    Frames(1, 0.05f);
    // 0.05 s holds two whole steps of 0.02 s and leaves 0.01 s over. Start comes before the first
    // fixed step, not just before Update.
    EXPECT_EQ(Take(), (Lines{"P:Start", "P:FixedUpdate", "P:FixedUpdate", "P:Update", "P:LateUpdate"}));
    // The 0.01 s left over makes a third step with the next 0.01 s.
    Frames(1, 0.01f);
    EXPECT_EQ(Take(), (Lines{"P:FixedUpdate", "P:Update", "P:LateUpdate"}));
}

TEST_F(LifecycleTest, DestroyIsDeferredToTheEndOfTheFrame) {
    Ref<Probe> victim = MakeProbe("Victim");
    // Fetched while the object is alive, because gameObject() throws once the component is dead.
    const Ref<GameObject> go = victim->gameObject();
    const Ref<GameObject> copy = go;
    bool foundDuringFrame = false;
    bool aliveDuringFrame = false;
    MakeProbe("Killer", {}, {{"Update", [&](Probe&) {
                                  Object::Destroy(go);
                                  Object::Destroy(go);  // twice is once
                                  // A pending destroy doesn't hide the object: a search by name
                                  // finds it until the frame is over.
                                  foundDuringFrame = GameObject::Find("Victim") == go;
                                  aliveDuringFrame = copy.IsAlive() && victim.IsAlive();
                              }}});
    Frames(1);
    EXPECT_TRUE(foundDuringFrame);
    EXPECT_TRUE(aliveDuringFrame);

    // A handle to a destroyed object is neither alive nor empty. IsAlive and the bool test turn
    // false, while IsSet stays true because the handle still names that object.
    EXPECT_FALSE(copy.IsAlive());
    EXPECT_FALSE(victim.IsAlive());
    EXPECT_FALSE(static_cast<bool>(copy));
    EXPECT_TRUE(copy.IsSet());
    // Equality and hash follow the identity of the object and not its life, also across
    // Ref<GameObject> and Ref<Object>. A hash container keyed by handles would lose its entries if
    // either changed on death.
    EXPECT_EQ(copy, go);
    EXPECT_EQ(Ref<Object>(copy), go);
    EXPECT_EQ(std::hash<Ref<GameObject>>{}(copy), std::hash<Ref<Object>>{}(Ref<Object>(go)));
    // Find gives an empty handle here, not a handle to the dead object.
    EXPECT_FALSE(GameObject::Find("Victim").IsSet());
    EXPECT_EQ(std::count(Trace().begin(), Trace().end(), "Victim:OnDestroy"), 1);
}

TEST_F(LifecycleTest, ADelayedDestroyWaitsForScaledTime) {
    Ref<Probe> p = MakeProbe("Later");
    Object::Destroy(p->gameObject(), 1.0f);
    Time::timeScale = 0.0f;
    // These frames add up to 10 s of real time, ten times the delay, but a time scale of 0 makes
    // them count for nothing.
    Frames(100, 0.1f);  // a paused game keeps it
    EXPECT_TRUE(p.IsAlive());
    Time::timeScale = 1.0f;
    // Nine frames give 0.9 s, just short of the delay. Two more reach 1.1 s, clearly past it, so
    // the rounding of repeated 0.1f sums can't decide the result.
    Frames(9, 0.1f);
    EXPECT_TRUE(p.IsAlive());
    Frames(2, 0.1f);
    EXPECT_FALSE(p.IsAlive());
}

TEST_F(LifecycleTest, EngineMembersOfADeadObjectThrowWhilePlainDataStaysReadable) {
    Ref<Probe> p = MakeProbe("Gone");
    Ref<GameObject> g = p->gameObject();
    Ref<Transform> t = g->transform();
    // Takes effect before it returns, so no frame is needed before the checks.
    Object::DestroyImmediate(g);
    // tag is an ordinary field of Probe, and the handle can still reach it. The calls below go
    // through the engine, which checks for life first.
    EXPECT_EQ(p->tag, "Gone");
    const std::string message =
        "The object of type 'GameObject' has been destroyed but you are still trying to access it.";
    try {
        g->SetActive(false);
        // FAIL returns from the test, so a missing exception can't slip through to the checks
        // below.
        FAIL() << "no throw";
    } catch (const InvalidOperationError& e) {
        EXPECT_EQ(std::string(e.what()), message);
    }
    EXPECT_THROW(g->AddComponent<Probe>(), InvalidOperationError);
    EXPECT_THROW(p->gameObject(), InvalidOperationError);
    EXPECT_THROW(t->position(), InvalidOperationError);
    EXPECT_THROW(p->enabled(false), InvalidOperationError);
    // An empty handle is a null reference, not a dead object.
    EXPECT_THROW(Ref<GameObject>()->name(), NullReferenceError);
}

TEST_F(LifecycleTest, ActivationDrivesAwakeEnableAndDisable) {
    Ref<GameObject> parent = GameObject::Create("Parent");
    // Has to be off before the children are added. MakeProbe ends with SetActive(true), which
    // would otherwise wake them at once.
    parent->SetActive(false);
    Ref<Probe> child = MakeProbe("Child", parent->transform());
    Ref<Probe> own = MakeProbe("Own", parent->transform());
    own->gameObject()->SetActive(false);
    // Under an inactive parent nothing wakes.
    EXPECT_EQ(Take(), Lines{});
    // The two flags differ: activeSelf is the object's own switch, while activeInHierarchy also
    // needs the parent to be active.
    EXPECT_FALSE(child->gameObject()->activeInHierarchy());
    EXPECT_TRUE(child->gameObject()->activeSelf());

    parent->SetActive(true);
    EXPECT_EQ(Take(), (Lines{"Child:Awake", "Child:OnEnable"}));  // "Own" keeps its own flag
    Frames(1);
    EXPECT_EQ(Take(), (Lines{"Child:Start", "Child:Update", "Child:LateUpdate"}));

    // OnDisable and OnEnable answer the change of the flag. The frame between them brings no
    // Update, and enabling again repeats neither Awake nor Start.
    child->enabled(false);
    Frames(1);
    child->enabled(true);
    Frames(1);
    EXPECT_EQ(Take(), (Lines{"Child:OnDisable", "Child:OnEnable", "Child:Update", "Child:LateUpdate"}));

    // Deactivating the parent already gives Child its OnDisable, so the destroy below adds
    // OnDestroy alone.
    parent->SetActive(false);
    Frames(1);
    Object::Destroy(parent);
    Frames(1);
    // Never woken, so "Own" gets no OnDestroy; "Child" is already disabled.
    EXPECT_EQ(Take(), (Lines{"Child:OnDisable", "Child:OnDestroy"}));
}

// Runs one round per hook, with a probe that throws in it placed between two healthy ones. What
// the probe after it still does shows that the pass went on.
TEST_F(LifecycleTest, AFailingHookIsLoggedAndTheOthersAndTheFrameGoOn) {
    for (const char* hook :
         {"Awake", "OnEnable", "Start", "Update", "LateUpdate", "OnDisable", "OnDestroy"}) {
        SCOPED_TRACE(hook);
        // The fixture's SetUp runs once per test and not once per round, so the loop repeats its
        // work. Without that, frameCount and the trace would carry over.
        Engine::ResetForTest();
        Time::fixedDeltaTime = 100.0f;
        Trace().clear();
        const std::string text = std::string("boom in ") + hook;
        MakeProbe("First");
        // For Awake and OnEnable the action throws inside MakeProbe itself, which must still
        // return a usable handle. The lambda holds text by reference; that works because Bad is
        // destroyed before the round ends.
        Ref<Probe> bad = MakeProbe("Bad", {}, {{hook, [&](Probe&) { throw std::runtime_error(text); }}});
        MakeProbe("Last");
        Frames(1);
        // Bad is queued before Last, so a throw in its OnDisable or OnDestroy comes while Last
        // still waits for its own hooks.
        Object::Destroy(bad->gameObject());
        Object::Destroy(GameObject::Find("Last"));
        Frames(1);
        EXPECT_EQ(Time::frameCount, 2);
        EXPECT_TRUE(Log::Contains(LogLevel::Exception, text));
        const Lines& t = Trace();
        for (const char* who : {"Last:Update", "Last:LateUpdate", "Last:OnDestroy", "First:Update"})
            EXPECT_NE(std::find(t.begin(), t.end(), who), t.end()) << who;
        // Holds also in the rounds where the teardown hooks are the ones that throw.
        EXPECT_FALSE(bad.IsAlive());
    }
}

TEST_F(LifecycleTest, AHookMayDestroyItsOwnObjectAtOnce) {
    // The lambda goes on using p after the object is destroyed, so the engine has to keep the
    // probe in memory until the running hook returns.
    MakeProbe("Self", {}, {{"Update", [](Probe& p) {
                                Object::DestroyImmediate(p.gameObject());
                                Trace().push_back(p.tag + " still readable");
                            }}});
    MakeProbe("Next");
    Take();
    Frames(1);
    // OnDisable and OnDestroy run nested inside Update, before the action's own line. Self gets no
    // LateUpdate, and Next still has its turn in the same pass.
    EXPECT_EQ(Take(), (Lines{"Self:Start", "Next:Start", "Self:Update", "Self:OnDisable", "Self:OnDestroy",
                             "Self still readable", "Next:Update", "Next:LateUpdate"}));
}

TEST_F(LifecycleTest, OnDestroyRunsOnceWhenItDestroysItsOwnObject) {
    Ref<Probe> p = MakeProbe(
        "Loop", {}, {{"OnDestroy", [](Probe& self) { Object::DestroyImmediate(self.gameObject()); }}});
    Take();
    // This destroys just the component. Its OnDestroy then asks for the whole object, which
    // includes the component already on its way out, and that second request must not run the
    // hooks again.
    Object::DestroyImmediate(p);
    EXPECT_EQ(Take(), (Lines{"Loop:OnDisable", "Loop:OnDestroy"}));
    EXPECT_FALSE(p.IsAlive());
}

TEST_F(LifecycleTest, DestroyingAComponentLeavesItsObject) {
    Ref<Probe> p = MakeProbe("Host");
    Ref<GameObject> g = p->gameObject();
    Object::Destroy(p);
    EXPECT_EQ(g->GetComponent<Probe>(), p);  // until the frame ends
    Frames(1);
    EXPECT_TRUE(g.IsAlive());
    EXPECT_FALSE(p.IsAlive());
    // After the frame the object no longer lists the component, so the lookup gives an empty
    // handle instead of a dead one.
    EXPECT_FALSE(g->GetComponent<Probe>().IsSet());

    // The transform cannot go on its own.
    Object::Destroy(g->transform());
    Frames(1);
    // The request is refused with a logged error instead of an exception, and the object keeps a
    // live transform.
    EXPECT_TRUE(g->transform().IsAlive());
    EXPECT_TRUE(Log::Contains(LogLevel::Error, "Can't destroy Transform component of 'Host'"));
}

}  // namespace
}  // namespace Vell
