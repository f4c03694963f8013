/*
 * Drives an animator controller, written as JSON and parsed by AnimatorController::FromJson,
 * through its states and checks what the animator reports after each step. Assigning the
 * controller puts the default states in place; parameters, Play and CrossFadeInFixedTime then ask
 * for changes, and Frames or Evaluate moves the time that carries them out. Counter hooks named in
 * the JSON write entries and exits to one static list, which SetUp empties so that tests do not
 * see one another's records. A table of broken controllers checks the parser's error text.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Vell/Anim/Animator.h"
#include "Vell/Assets/AssetDecoders.h"
#include "Vell/Core/Exception.h"
#include "Vell/Core/GameObject.h"
#include "Vell/Core/Log.h"
#include "tests/Support/EngineTest.h"

namespace Vell {
namespace {

std::vector<std::uint8_t> Bytes(const std::string& s) {
    return {s.begin(), s.end()};
}

// A snake that idles, runs on a trigger, dies on a bool from any state, and
// settles into "done" once "die" has played; a second layer waits for "Injury".
const char* const kSnake = R"({
  "parameters": [{"name": "Run", "type": "Trigger"}, {"name": "die", "type": "Bool"},
                 {"name": "Injury", "type": "Bool"}, {"name": "hp", "type": "Int", "default": 3}],
  "layers": [
    {"name": "Base Layer", "defaultState": "Idle",
     "states": [{"name": "Idle", "length": 1, "loop": true, "behaviours": ["Counter"]},
                {"name": "Run", "length": 0.5, "loop": true, "clip": "snake_run", "behaviours": ["Counter"]},
                {"name": "die", "length": 1, "behaviours": ["Counter"]},
                {"name": "done", "length": 1}],
     "transitions": [{"from": "Idle", "to": "Run", "conditions": [{"parameter": "Run"}]},
                     {"from": "Any", "to": "die", "conditions": [{"parameter": "die", "mode": "If"}]},
                     {"from": "die", "to": "done", "exitTime": 1},
                     {"from": "Run", "to": "Idle", "conditions": [{"parameter": "hp", "mode": "Less", "threshold": 1}]}]},
    {"name": "Body", "states": [{"name": "default"}, {"name": "injury"}],
     "transitions": [{"from": "default", "to": "injury", "duration": 0.5,
                      "conditions": [{"parameter": "Injury", "mode": "If"}]}]}]})";

struct Entry {
    std::string state;
    int layer;
    bool enter;
};
// The hooks are made from a name in the JSON, so a test holds no pointer to them; a static list is
// how their records get back to it. It outlives the test, hence the clear in SetUp.
std::vector<Entry>& Entries() {
    static std::vector<Entry> entries;
    return entries;
}

class Counter : public StateMachineBehaviour {
public:
    void OnStateEnter(Animator&, const AnimatorStateInfo& info, int layer) override {
        // The name is copied into a string, so the record does not depend on the info object once
        // the hook has returned.
        Entries().push_back({std::string(info.name()), layer, true});
    }
    void OnStateExit(Animator&, const AnimatorStateInfo& info, int layer) override {
        Entries().push_back({std::string(info.name()), layer, false});
    }
};

class AnimatorTest : public Test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Entries().clear();
        // The name must be registered before the controller is put to use: an unknown hook name is
        // logged and skipped, and the list would then stay empty.
        StateMachineBehaviourRegistry::Register<Counter>("Counter");
        animator = GameObject::Create("Snake")->AddComponent<Animator>();
        animator->runtimeAnimatorController(AnimatorController::FromJson(Bytes(kSnake), "SnakeController"));
    }
    // Keeps the order of entry but drops exits and layer numbers. A state without the Counter
    // behaviour, such as "done" or those of the Body layer, does not show up here.
    std::vector<std::string> Entered() const {
        std::vector<std::string> out;
        for (const Entry& e : Entries())
            if (e.enter) out.push_back(e.state);
        return out;
    }
    // Asks for the current state, which during a fade is still the one being left.
    bool In(int layer, const char* state) const {
        return animator->GetCurrentAnimatorStateInfo(layer).IsName(state);
    }

    Ref<Animator> animator;
};

TEST_F(AnimatorTest, EntryHookRunsOnceForAStateEntered) {
    EXPECT_TRUE(In(0, "Idle"));
    Frames(10);
    EXPECT_EQ(Entered(), (std::vector<std::string>{"Idle"}));
    animator->SetTrigger("Run");
    // Ten frames in Run must give a single entry. Run holds because hp starts at 3 and its way
    // back to Idle needs hp below 1.
    Frames(10);
    EXPECT_TRUE(In(0, "Run"));
    EXPECT_EQ(Entered(), (std::vector<std::string>{"Idle", "Run"}));
    // The list reads enter Idle, exit Idle, enter Run, so index 1 is the exit. The assert stops
    // the test before the indexing below could run past the end.
    ASSERT_EQ(Entries().size(), 3u);  // Idle was left on the way
    EXPECT_FALSE(Entries()[1].enter);
    EXPECT_EQ(Entries()[1].state, "Idle");
}

TEST_F(AnimatorTest, TransitionsFollowParametersAndExitTimes) {
    animator->SetTrigger("Run");
    Frames(1);
    EXPECT_TRUE(In(0, "Run"));
    EXPECT_EQ(animator->GetCurrentAnimatorClipInfo(0)[0].clip.name, "snake_run");
    // 0 is below the threshold of 1, so the Less condition on Run -> Idle is met.
    animator->SetInteger("hp", 0);
    Frames(1);
    EXPECT_TRUE(In(0, "Idle"));
    // A trigger still set would send Idle back to Run in this frame.
    Frames(1);
    EXPECT_TRUE(In(0, "Idle")) << "the trigger was used up";

    animator->SetBool("die", true);
    Frames(1);
    EXPECT_TRUE(In(0, "die"));
    // Clearing the bool does not end the state, whose one way out is its exit time. Left true, it
    // would pull the machine from "done" back to "die".
    animator->SetBool("die", false);
    Frames(30, 0.025f);  // 0.75 s of the 1 s state: not yet at its exit time
    EXPECT_TRUE(In(0, "die")) << "a transition from any state does not restart its own target";
    // 12 x 0.025 s on top of the 0.75 s makes 1.05 s, past the exit time of one full length.
    Frames(12, 0.025f);
    EXPECT_TRUE(In(0, "done"));
    EXPECT_TRUE(In(1, "default")) << "layers run apart";
    EXPECT_EQ(Entered(), (std::vector<std::string>{"Idle", "Run", "Idle", "die"}));
}

TEST_F(AnimatorTest, CrossFadeReachesItsStateAfterItsDuration) {
    Frames(1);
    animator->CrossFadeInFixedTime("Run", 0.5f, 0);
    Frames(1, 0.25f);
    EXPECT_TRUE(animator->IsInTransition(0));
    // Half of the 0.5 s fade has run: Idle is still current and Run is next, yet Run's entry hook
    // has already been called.
    EXPECT_TRUE(In(0, "Idle"));
    EXPECT_TRUE(animator->GetNextAnimatorStateInfo(0).IsName("Run"));
    EXPECT_EQ(Entered(), (std::vector<std::string>{"Idle", "Run"}));
    Frames(1, 0.25f);
    EXPECT_FALSE(animator->IsInTransition(0));
    EXPECT_TRUE(In(0, "Run"));
    // Run's clock starts with the fade, not at its end: 0.5 s over its length of 0.5 s is 1.0. Run
    // loops, but the value is not wrapped to 0.
    EXPECT_FLOAT_EQ(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 1.0f);

    // A bool-driven fade on the second layer, at half speed.
    animator->speed = 0.5f;
    animator->SetBool("Injury", true);
    // At half speed a 0.25 s frame counts as 0.125 s, so two frames cannot fill the 0.5 s fade;
    // five make 0.625 s and do.
    Frames(2, 0.25f);
    EXPECT_TRUE(animator->IsInTransition(1));
    Frames(3, 0.25f);
    EXPECT_TRUE(In(1, "injury"));
}

TEST_F(AnimatorTest, PlayTakesAStateOnALayerAtTheNextEvaluation) {
    animator->Play("injury");  // found on layer 1
    // The last argument is a share of the state's length, not seconds.
    animator->Play("die", 0, 0.5f);
    EXPECT_TRUE(In(0, "Idle"));
    // A frame of no length still evaluates the animator, so the requested states are taken while
    // the time stays at exactly 0.5.
    Frames(1, 0.0f);
    EXPECT_TRUE(In(0, "die"));
    EXPECT_FLOAT_EQ(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.5f);
    EXPECT_TRUE(In(1, "injury"));
    EXPECT_EQ(*animator->calls.Last("Play"), (RecordedCall{"Play", "die", 0, 0.5f, false}));

    animator->Play("nowhere", 0);
    animator->SetBool("Ghost", true);
    animator->SetBool("Run", true);  // a trigger, not a bool
    // Unknown states and parameters are logged as warnings, not thrown, and leave the machine
    // where it was.
    EXPECT_TRUE(Log::Contains(LogLevel::Warning, "Animator.GotoState: State could not be found"));
    EXPECT_TRUE(Log::Contains(LogLevel::Warning, "Parameter 'Ghost' does not exist."));
    EXPECT_TRUE(Log::Contains(LogLevel::Warning, "Parameter 'Run' does not exist."));
    Frames(1, 0.0f);
    EXPECT_TRUE(In(0, "die"));
}

TEST_F(AnimatorTest, HooksFromCodeAndFromTheAssetBothRun) {
    int entered = 0;
    // Holds a pointer to the test's local counter, so the counter must outlive any frame in which
    // the hook can run.
    struct Probe : StateMachineBehaviour {
        int* n;
        explicit Probe(int* c) : n(c) {}
        void OnStateEnter(Animator&, const AnimatorStateInfo&, int) override { ++*n; }
    };
    animator->AddStateMachineBehaviour(1, "injury", std::make_shared<Probe>(&entered));
    // The state is looked up on the given layer alone: "die" exists on layer 0, so asking for it
    // on layer 1 is an error.
    EXPECT_THROW(animator->AddStateMachineBehaviour(1, "die", std::make_shared<Probe>(&entered)),
                 ArgumentError);
    animator->Play("injury", 1);
    Frames(3);
    EXPECT_EQ(entered, 1);
}

// The clips' events come from skeleton data: "Idle" loops each second with an
// event at 0.25; "die" (1 s, once) has one at 0.5 and one at its very end.
TEST_F(AnimatorTest, ClipEventsAreRaisedAsTheStatesTimePassesThem) {
    // Idle and die name no clip in the controller, so their events are found under the state's own
    // name.
    animator->clipEvents = SkeletonDataAsset::FromJson(Bytes(R"({"animations": {
        "Idle": {"duration": 1, "events": [{"name": "step", "time": 0.25}]},
        "die": {"duration": 1, "events": [{"name": "fall", "time": 0.5, "float": 2},
                                          {"name": "end", "time": 1}]}}})"),
                                                       "SnakeEvents");
    std::vector<std::string> heard;
    animator->AnimationEvent.Add([&](const SkeletonEvent& e) { heard.push_back(e.name); });
    const auto run = [&](float seconds) {
        // The small margin keeps the rounding of repeated 0.1f sums from adding a step: run(2.0f)
        // makes exactly 20.
        for (float t = 0; t < seconds - 1e-4f; t += 0.1f) animator->Evaluate(0.1f);
    };
    run(2.0f);  // two passes of the loop
    EXPECT_EQ(heard, (std::vector<std::string>{"step", "step"}));
    heard.clear();
    // The "end" event lies at 1 s, the same moment the exit-time transition to "done" is met, so
    // leaving the state must not swallow it.
    animator->Play("die", 0);
    run(3.0f);  // once, though its time runs on past its end
    EXPECT_EQ(heard, (std::vector<std::string>{"fall", "end"}));
    // A state whose clip has no animation in the data raises nothing.
    heard.clear();
    animator->Play("done", 0);
    run(1.0f);
    EXPECT_TRUE(heard.empty());
}

TEST(AnimatorControllerTest, UnrunnableMachinesAreRefusedWithTheirPlace) {
    EXPECT_TRUE(AssetDecoders::Has("animator"));
    struct Case {
        const char* json;
        const char* fragment;
    };
    // One fault per entry. The "Vector" entry has no layers either and still reports its
    // parameter, so parameters are checked before layers.
    const Case cases[] = {
        {R"({})", "has no layer"},
        {R"({"layers": [{"name": "L"}]})", "layer \"L\" has no state"},
        {R"({"layers": [{"defaultState": "x", "states": [{"name": "a"}]}]})",
         "default state \"x\" does not exist"},
        {R"({"layers": [{"states": [{"name": "a"}], "transitions": [{"from": "a", "to": "b", "exitTime": 1}]}]})",
         "\"a\" -> \"b\": no such target state"},
        {R"({"layers": [{"states": [{"name": "a"}, {"name": "b"}], "transitions": [{"from": "a", "to": "b"}]}]})",
         "neither a condition nor an exit time"},
        {R"({"parameters": [{"name": "f", "type": "Float"}], "layers": [{"states": [{"name": "a"}],
            "transitions": [{"to": "a", "conditions": [{"parameter": "f", "mode": "If"}]}]}]})",
         "parameter \"f\" cannot be tested that way"},
        {R"({"layers": [{"states": [{"name": "a"}], "transitions": [{"to": "a", "conditions": [{"parameter": "p"}]}]}]})",
         "no parameter \"p\""},
        {R"({"parameters": [{"name": "p", "type": "Vector"}]})", "unknown parameter type \"Vector\""},
        {R"({"layers": [{"states": [{"name": "a"}, {"name": "a"}]}]})", "state \"a\" is declared twice"},
    };
    for (const Case& c : cases) {
        // Prints the JSON with a failure, since the cases share the same check lines.
        SCOPED_TRACE(c.json);
        try {
            AnimatorController::FromJson(Bytes(c.json), "Broken");
            // Reports the missing error without leaving the loop, so the remaining cases still
            // run.
            ADD_FAILURE() << "no error";
        } catch (const FormatError& e) {
            EXPECT_NE(std::string(e.what()).find("Broken"), std::string::npos) << e.what();
            EXPECT_NE(std::string(e.what()).find(c.fragment), std::string::npos) << e.what();
        }
    }
}

TEST_F(AnimatorTest, UnknownHookNamesAreLoggedAndSkipped) {
    const char* json =
        R"({"layers": [{"states": [{"name": "a", "behaviours": ["Counter", "NoSuchHook"]}]}]})";
    Ref<Animator> other = GameObject::Create("Other")->AddComponent<Animator>();
    other->runtimeAnimatorController(AnimatorController::FromJson(Bytes(json), "HookedController"));
    Frames(1);
    EXPECT_TRUE(Log::Contains(LogLevel::Error, "names the unknown hook \"NoSuchHook\""));
    // Both animators write to the same list: Idle comes from the fixture's own, "a" from this one.
    // The known hook beside the unknown name still runs.
    EXPECT_EQ(Entered(), (std::vector<std::string>{"Idle", "a"}));
}

}  // namespace
}  // namespace Vell
