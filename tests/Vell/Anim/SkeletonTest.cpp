/*
 * Plays skeleton animations on a driven clock and checks the events, completions and poses that
 * come out. Data is parsed from JSON by SkeletonDataAsset::FromJson and handed to a component with
 * SetData; Initialize builds the animation state from it, and SetAnimation returns the track entry
 * on which listeners are hung. The typed tests run the same steps on SkeletonAnimation and
 * SkeletonGraphic, so the two must behave alike. Further tests load the data by address through a
 * fake provider, refuse broken data, and compute poses by hand to compare with
 * SkeletonDataAsset::Pose.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Vell/Anim/SkeletonAnimation.h"
#include "Vell/Anim/SkeletonGraphic.h"
#include "Vell/Assets/AssetDecoders.h"
#include "Vell/Assets/FakeAssetProvider.h"
#include "Vell/Core/Exception.h"
#include "Vell/Core/GameObject.h"
#include "Vell/Core/Log.h"
#include "Vell/Core/Time.h"
#include "tests/Support/EngineTest.h"

namespace Vell {
namespace {

std::vector<std::uint8_t> Bytes(const std::string& s) {
    return {s.begin(), s.end()};
}

// Durations and event times are binary fractions, so the driven clock meets them exactly.
const char* const kWing = R"({
  "slots": [{"name": "wing", "box": [-1, 0, 2, 1.5], "color": [1, 0.5, 0.5, 1]}],
  "animations": {
    "Wing_Lv3_start": {"duration": 1.0,
                       "events": [{"name": "flash", "time": 0.75}, {"name": "card", "time": 0.25, "int": 2}]},
    "Wing_Lv3_idle": {"duration": 0.5, "events": [{"name": "beat", "time": 0}]},
    "pose": {"duration": 0}
  }})";

// The component type is a template parameter, so the base class of each typed test depends on it;
// that is why the tests reach Make and Frames through this->.
template <class T>
class SkeletonTest : public Test::EngineTest {
protected:
    Ref<T> Make() {
        Ref<T> s = GameObject::Create("Wing")->template AddComponent<T>();
        s->SetData(SkeletonDataAsset::FromJson(Bytes(kWing), "WingSkeleton"));
        // Passing true builds the state afresh even where one exists. The data has to be set
        // first, since a component without data is not valid.
        s->Initialize(true);
        return s;
    }
};

using Kinds = ::testing::Types<SkeletonAnimation, SkeletonGraphic>;
TYPED_TEST_SUITE(SkeletonTest, Kinds);

TYPED_TEST(SkeletonTest, CompletesAfterTheAssetsDurationWithEventsInOrder) {
    Ref<TypeParam> s = this->Make();
    std::vector<std::string> seen;
    s->animationState()->NamedEvent.Add([&](TrackEntry&, const SkeletonEvent& e) { seen.push_back(e.name); });
    s->animationState()->Complete.Add(
        [&](TrackEntry& t) { seen.push_back("complete " + t.animationName()); });
    s->SetAnimation(0, "Wing_Lv3_start", false);

    this->Frames(3, 0.25f);
    // Three frames land exactly on 0.75, and "flash" at 0.75 is still unheard: an event on the
    // very edge of a frame is left to the next one. The JSON lists "flash" before "card", yet they
    // are heard in order of time.
    EXPECT_EQ(seen, (std::vector<std::string>{"card"}));
    this->Frames(1, 0.25f);
    EXPECT_EQ(seen, (std::vector<std::string>{"card", "flash", "complete Wing_Lv3_start"}));
    this->Frames(8, 0.25f);  // once only, when not looping
    EXPECT_EQ(seen.size(), 3u);
    // The finished entry stays on its track, and its animation time is held at the 1 s duration
    // though 3 s have passed.
    EXPECT_EQ(s->animationState()->GetCurrent(0)->animationTime(), 1.0f);
}

TYPED_TEST(SkeletonTest, CompletionChainsToTheNextAnimation) {
    Ref<TypeParam> s = this->Make();
    std::vector<std::string> seen;
    auto start = s->SetAnimation(0, "Wing_Lv3_start", false);
    start->Complete.Add([&](TrackEntry&) {
        seen.push_back("start done");
        // Replaces the running animation from inside its own completion. The old entry's End must
        // follow, and the new entry must not be touched by the rest of this update.
        s->SetAnimation(0, "Wing_Lv3_idle", true)->Complete.Add([&](TrackEntry& e) {
            seen.push_back("idle pass at " + std::to_string(e.trackTime));
        });
    });
    start->End.Add([&](TrackEntry&) { seen.push_back("start ended"); });
    // One long frame: the new animation starts counting only from the next one.
    this->Frames(1, 0.3f);
    // 0.3 + 3 x 0.25 = 1.05 s, so the start animation completes in the last of these frames. The
    // 0.05 s left over is not passed on to the idle animation.
    this->Frames(3, 0.25f);
    // Four frames of 0.25 s bring the idle track to 1.0, so its 0.5 s passes end at exactly 0.5
    // and 1.0. Any time carried over would show in these strings.
    this->Frames(4, 0.25f);
    EXPECT_EQ(seen, (std::vector<std::string>{"start done", "start ended", "idle pass at 0.500000",
                                              "idle pass at 1.000000"}));
    EXPECT_EQ(s->currentAnimationName(), "Wing_Lv3_idle");
}

TYPED_TEST(SkeletonTest, LoopingFiresEveryPassAndTimeScaleSpeedsItUp) {
    Ref<TypeParam> s = this->Make();
    s->timeScale = 2.0f;
    int beats = 0, passes = 0;
    auto idle = s->SetAnimation(0, "Wing_Lv3_idle", true);
    idle->NamedEvent.Add([&](TrackEntry&, const SkeletonEvent&) { ++beats; });
    idle->Complete.Add([&](TrackEntry&) { ++passes; });
    this->Frames(1, 0.75f / 2);  // 1.5 passes at double speed, in one frame
    EXPECT_EQ(passes, 1);
    EXPECT_EQ(beats, 2);  // at the start of the first and the second pass

    Time::timeScale = 0.0f;  // a paused game holds the skeleton
    this->Frames(4, 0.25f);
    EXPECT_EQ(passes, 1);
    s->unscaledTime = true;  // unless it runs on real time
    // 0.25 s at the skeleton's double speed takes the track from 0.75 to 1.25, across the end of
    // the second pass at 1.0.
    this->Frames(1, 0.25f);
    EXPECT_EQ(passes, 2);
}

// A listener that holds the skeleton's own object (a screen hiding its node
// when the animation ends): destroying the object mid-animation lets both go.
TYPED_TEST(SkeletonTest, DestroyingTheObjectMidAnimationReleasesItsTracksListeners) {
    Ref<TypeParam> s = this->Make();
    // Counts the listener's life: the capture below adds one owner, and a count of 1 at the end
    // means the listener has been freed.
    auto held = std::make_shared<int>(0);
    const Ref<GameObject> owner = s->gameObject();
    // The captured owner closes a ring: object, component, state, track entry, listener and back
    // to the object. Unless destroying the object drops the listeners, the ring keeps itself
    // alive.
    s->SetAnimation(0, "Wing_Lv3_start", false)->Complete.Add([held, owner](TrackEntry&) {
        if (owner.IsAlive()) owner->SetActive(false);
    });
    this->Frames(1, 0.25f);
    Object::Destroy(owner);
    // Gives the destroy a frame to take effect before the count is read.
    this->Frames(1, 0.25f);
    EXPECT_EQ(held.use_count(), 1);
}

// Started afresh, by Initialize(true) or new data, a skeleton's state is as
// new: the old tracks and listeners are gone, silently, with the listeners'
// captures released, and the time scale is 1 again.
TYPED_TEST(SkeletonTest, AStateMadeAgainKeepsNothingOfTheLastOne) {
    Ref<TypeParam> s = this->Make();
    auto held = std::make_shared<int>(0);
    std::vector<std::string> seen;
    s->animationState()->Complete.Add([&seen, held](TrackEntry&) { seen.push_back("old state"); });
    // This is the state's own time scale, not the component's; it must go with the state that is
    // replaced.
    s->animationState()->timeScale = 4.0f;
    s->SetAnimation(0, "Wing_Lv3_idle", true)->End.Add([&seen](TrackEntry&) { seen.push_back("old end"); });

    // The first round starts afresh on the same data, the second on a newly parsed asset. The
    // second also replaces a state that has a finished track and a listener of its own.
    for (const bool newData : {false, true}) {
        if (newData) s->SetData(SkeletonDataAsset::FromJson(Bytes(kWing), "WingSkeleton"));
        s->Initialize(true);
        ASSERT_NE(s->animationState(), nullptr);
        EXPECT_EQ(s->animationState()->timeScale, 1.0f);
        EXPECT_EQ(s->animationState()->GetCurrent(0), nullptr);
        EXPECT_EQ(s->animationState()->data(), s->skeletonDataAsset);
        EXPECT_EQ(held.use_count(), 1);
        s->SetAnimation(0, "Wing_Lv3_start", false)->Complete.Add([&seen](TrackEntry& t) {
            seen.push_back(t.animationName());
        });
        // Four frames make 1 s, just the length of the start animation, so each round adds one
        // completion.
        this->Frames(4, 0.25f);
    }
    // Two names and nothing else: neither "old state" nor "old end" was heard, so dropping the old
    // tracks raised no End.
    EXPECT_EQ(seen, (std::vector<std::string>{"Wing_Lv3_start", "Wing_Lv3_start"}));
}

TYPED_TEST(SkeletonTest, ZeroLengthAnimationCompletesAtOnce) {
    Ref<TypeParam> s = this->Make();
    int done = 0;
    s->SetAnimation(0, "pose", false)->Complete.Add([&](TrackEntry&) { ++done; });
    this->Frames(3);
    // With a duration of 0 the end is reached at the outset. It must be reported once, not again
    // in each of the three frames.
    EXPECT_EQ(done, 1);
}

TYPED_TEST(SkeletonTest, MisuseIsReportedAndRecorded) {
    Ref<TypeParam> s = GameObject::Create("Bare")->template AddComponent<TypeParam>();
    EXPECT_FALSE(s->valid());
    // Without data there is no state to play on, and this is told apart from a wrong animation
    // name, which gives an ArgumentError below.
    EXPECT_THROW(s->SetAnimation(0, "Wing_Lv3_idle", true), InvalidOperationError);
    s->SetData(SkeletonDataAsset::FromJson(Bytes(kWing), "WingSkeleton"));
    s->Initialize();
    ASSERT_TRUE(s->valid());
    try {
        s->SetAnimation(0, "Wing_Lv9_idle", true);
        ADD_FAILURE() << "no error";
    } catch (const ArgumentError& e) {
        EXPECT_NE(std::string(e.what()).find("Wing_Lv9_idle"), std::string::npos);
    }
    const RecordedCall* last = s->calls.Last("SetAnimation");
    ASSERT_NE(last, nullptr);
    // The call is recorded although it threw, so a test can still see what was asked for.
    EXPECT_EQ(*last, (RecordedCall{"SetAnimation", "Wing_Lv9_idle", 0, 0.0f, true}));
    ASSERT_EQ(s->CurrentAttachments().size(), 1u);
    // The slot in the data names no attachment and falls back to its own name.
    EXPECT_EQ(s->CurrentAttachments()[0].attachment, "wing");
    // A box is x, y, width, height, so the height is the fourth number, 1.5.
    EXPECT_EQ(s->CurrentAttachments()[0].box.height, 1.5f);

    // A starting animation the data lacks is logged, and the state stays usable.
    s->AnimationName = "missing";
    // Starting afresh is what picks up AnimationName, so the name has to be set before this call.
    s->Initialize(true);
    EXPECT_TRUE(Log::Contains(LogLevel::Warning, "no animation \"missing\""));
    EXPECT_TRUE(s->valid());
}

class SkeletonLoadTest : public Test::EngineTest {
protected:
    // The asset is named after its key, so a test can tell by name() which load has won. The mode
    // decides the answer: Manual waits for Complete, Immediate answers inside the request, Fail
    // reports a failure.
    static FakeAssetProvider::Item Item(std::string key, FakeAssetProvider::Mode mode) {
        FakeAssetProvider::Item item;
        item.key = key;
        item.object = SkeletonDataAsset::FromJson(Bytes(kWing), key);
        item.mode = mode;
        return item;
    }
};

TEST_F(SkeletonLoadTest, DataByAddressInitialisesOnArrivalAndTheLatestWins) {
    using Mode = FakeAssetProvider::Mode;
    auto catalog = FakeAssetProvider::Install(
        {Item("Wing_Old", Mode::Manual), Item("Wing_New", Mode::Immediate), Item("Wing_Bad", Mode::Fail)});
    Ref<SkeletonGraphic> s = GameObject::Create("Wing")->AddComponent<SkeletonGraphic>();
    // Set before any data exists; the animation starts by itself once the data has arrived.
    s->AnimationName = "Wing_Lv3_idle";
    s->loop = true;
    std::vector<std::string> heard;
    s->SetData("Wing_Old", [&](bool ok) { heard.push_back(std::string("old ") + (ok ? "ok" : "failed")); });
    EXPECT_FALSE(s->valid());
    // Asking again while the first load is open makes that load stale: its later answer must
    // neither replace the data nor reach its callback.
    s->SetData("Wing_New", [&](bool ok) { heard.push_back(std::string("new ") + (ok ? "ok" : "failed")); });
    ASSERT_TRUE(s->valid()) << "answered inside the call";
    EXPECT_EQ(s->currentAnimationName(), "Wing_Lv3_idle");
    catalog->Complete("Wing_Old");
    EXPECT_EQ(s->skeletonDataAsset->name(), "Wing_New");
    // The stale object is still handed back to the provider, once.
    EXPECT_EQ(catalog->Releases("Wing_Old"), 1);

    s->SetData("Wing_Bad", [&](bool ok) { heard.push_back(std::string("bad ") + (ok ? "ok" : "failed")); });
    // "old" is missing on purpose: a request that was overtaken is not answered, while a failed
    // one is answered with false.
    EXPECT_EQ(heard, (std::vector<std::string>{"new ok", "bad failed"}));
    EXPECT_TRUE(Log::Contains(LogLevel::Error, "cannot load its data \"Wing_Bad\""));
    EXPECT_EQ(s->skeletonDataAsset->name(), "Wing_New") << "a failed load loses nothing";
    EXPECT_TRUE(s->valid());

    // The load is already released while the skeleton goes on using the data, so the skeleton's
    // hold on it does not rest on the load.
    EXPECT_EQ(catalog->Releases("Wing_New"), 1);
    Object::DestroyImmediate(s->gameObject());
    // Destroying the skeleton must not release the overtaken load a second time.
    EXPECT_EQ(catalog->Releases("Wing_Old"), 1);
}

// A skeleton that never woke has no destroy hook: freed with its load still
// under way, the load goes with it and its late answer reaches nobody.
TEST_F(SkeletonLoadTest, ALoadUnderWayEndsWithASkeletonThatNeverWoke) {
    auto catalog = FakeAssetProvider::Install({Item("Wing_Slow", FakeAssetProvider::Mode::Manual)});
    Ref<GameObject> node = GameObject::Create("Hidden");
    // Must come before AddComponent: on an active object the component would wake and the case
    // would be lost.
    node->SetActive(false);
    int heard = 0;
    node->AddComponent<SkeletonGraphic>()->SetData("Wing_Slow", [&heard](bool) { ++heard; });
    Object::DestroyImmediate(node);
    // Drops the test's own reference, which would otherwise keep the node from being freed.
    node = {};
    Frames(1);

    // The answer comes after the skeleton is gone. Its callback must stay silent, and the object
    // must still be released.
    catalog->Complete("Wing_Slow");
    EXPECT_EQ(heard, 0);
    EXPECT_EQ(catalog->Releases("Wing_Slow"), 1) << "the late object goes straight back";
}

TEST(SkeletonDataTest, BrokenDataNamesTheAssetAndThePlace) {
    EXPECT_TRUE(AssetDecoders::Has("skeleton"));
    struct Case {
        const char* json;
        const char* fragment;
    };
    // Most fragments hold the path to the fault as well as its kind. The "hip" entry shows that
    // the order of bones counts: a parent that is present but listed after its child is refused.
    const Case cases[] = {
        {R"({"animations": {"a": {}}})", "\"animations\".\"a\": \"duration\" is missing"},
        {R"({"animations": {"a": {"duration": -1}}})", "\"duration\" is negative"},
        {R"({"animations": {"a": {"duration": 1, "events": [{"name": "e", "time": 2}]}}})",
         "\"events\"[0]: \"time\" lies outside"},
        {R"({"animations": {"a": {"duration": 1, "events": [{"time": 0.5}]}}})", "\"name\" is missing"},
        {R"({"slots": [3]})", "\"slots\"[0]: is not an object"},
        {R"({"slots": [{"name": "s", "box": [0, 0, 1]}]})", "\"box\" needs 4 numbers"},
        {R"({"bones": [{"name": "arm", "parent": "hip"}, {"name": "hip"}]})",
         "\"bones\"[0]: parent \"hip\" is not a bone listed before it"},
        {R"({"bones": [{"name": "hip"}, {"name": "hip"}]})", "bone \"hip\" is named twice"},
        {R"({"slots": [{"name": "s", "bone": "hip"}]})", "bone \"hip\" is not in the skeleton"},
        {R"({"slots": [{"name": "s", "shape": "star"}]})", "\"shape\" is \"star\""},
        {R"({"slots": [{"name": "s", "shape": "polygon", "points": [0, 0, 1, 1]}]})",
         "a polygon needs at least 3 points"},
        {R"({"slots": [{"name": "s", "shape": "polygon", "points": [0, 0, 1, 1, 2]}]})",
         "\"points\" needs pairs"},
        {R"({"animations": {"a": {"duration": 1, "bones": {"leg": {}}}}})", "\"leg\": is no bone"},
        {R"({"animations": {"a": {"duration": 1, "slots": {"s": {}}}}})", "\"s\": is no slot"},
        {R"({"bones": [{"name": "b"}], "animations": {"a": {"duration": 1,
             "bones": {"b": {"rotate": [{"t": 2, "r": 1}]}}}}})",
         "\"t\" lies outside"},
        {R"({"bones": [{"name": "b"}], "animations": {"a": {"duration": 1, "bones": {"b": {"rotate": [{"t": 0}]}}}}})",
         "\"r\" is missing"},
        {R"({"slots": [{"name": "s"}], "animations": {"a": {"duration": 1, "slots": {"s": {"color": [{"t": 0}]}}}}})",
         "\"color\" is missing"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        try {
            SkeletonDataAsset::FromJson(Bytes(c.json), "Broken");
            ADD_FAILURE() << "no error";
        } catch (const FormatError& e) {
            // The message has to name the asset too, since the path alone does not tell which data
            // is at fault.
            EXPECT_NE(std::string(e.what()).find("Asset \"Broken\""), std::string::npos) << e.what();
            EXPECT_NE(std::string(e.what()).find(c.fragment), std::string::npos) << e.what();
        }
    }
}

// An arm on a shoulder on a hip: the animation turns the arm and lifts the
// hip, and its colour timeline tints the hand; a box, an ellipse and a polygon
// land where their bones put them, at rest and half-way through.
TEST(SkeletonDataTest, APoseCarriesEachShapeThroughItsBonesAtTheClipsTime) {
    const char* json = R"({
      "bones": [{"name": "hip", "x": 0, "y": 10}, {"name": "shoulder", "parent": "hip", "y": 10, "scaleX": 2},
                {"name": "arm", "parent": "shoulder", "x": 5, "rotation": 90}],
      "slots": [{"name": "torso", "bone": "hip", "box": [-1, 0, 2, 10]},
                {"name": "hand", "bone": "arm", "shape": "polygon", "points": [0, 0, 4, 0, 4, 2]},
                {"name": "none", "attachment": ""},
                {"name": "sun", "shape": "ellipse", "box": [0, 0, 2, 2], "color": [1, 1, 0, 1]}],
      "animations": {"wave": {"duration": 2,
        "bones": {"arm": {"rotate": [{"t": 0, "r": 0}, {"t": 2, "r": -90}]},
                  "hip": {"translate": [{"t": 1, "x": 0, "y": 4}, {"t": 2, "x": 0, "y": 0}]}},
        "slots": {"hand": {"color": [{"t": 0, "color": [1, 0, 0, 1]}, {"t": 2, "color": [0, 0, 1, 1]}]}}}}})";
    const Ref<SkeletonDataAsset> data = SkeletonDataAsset::FromJson(Bytes(json), "Arm");
    // Compares with a tolerance of 1e-4, since rotated points do not come out exact.
    const auto near = [](Vector2 p, float x, float y) {
        return std::abs(p.x - x) < 1e-4f && std::abs(p.y - y) < 1e-4f;
    };
    SkeletonPose pose;

    // No animation gives the rest pose. The same pose object is filled again by the later calls,
    // so what it holds is replaced.
    data->Pose(nullptr, 0.0f, pose);
    ASSERT_EQ(pose.shapes.size(), 3u);  // an empty attachment draws nothing
    // The torso's box on the hip, corners in drawing order.
    EXPECT_TRUE(near(pose.points[0], -1, 10));
    // The corner opposite the first: the hip at (0, 10) plus (-1 + 2, 0 + 10) is (1, 20).
    EXPECT_TRUE(near(pose.points[2], 1, 20));
    // The hand: the shoulder doubles x, the arm stands 5 along it (10 out) and turns 90 degrees.
    const SkeletonPose::Shape hand = pose.shapes[1];
    ASSERT_EQ(hand.count, 3);
    EXPECT_TRUE(near(pose.points[hand.first], 10, 20));
    EXPECT_TRUE(near(pose.points[hand.first + 1], 10, 24))
        << pose.points[hand.first + 1].x << "," << pose.points[hand.first + 1].y;
    // Rotation comes before the parent's scale: (4, 2) turned 90 degrees is (-2, 4), the shoulder
    // doubles x to -4, and from the arm at (10, 20) this gives (6, 24).
    EXPECT_TRUE(near(pose.points[hand.first + 2], 6, 24));
    EXPECT_EQ(hand.color, Color::white());
    // The sun has no bone: an ellipse inside its box, in the skeleton's space.
    const SkeletonPose::Shape sun = pose.shapes[2];
    // The exact number of points is left open; what matters is that there are enough for a round
    // outline and that they lie at distance 1 from the centre (1, 1).
    EXPECT_GT(sun.count, 8);
    for (int k = 0; k < sun.count; ++k)
        EXPECT_NEAR((pose.points[sun.first + k] - Vector2(1, 1)).magnitude(), 1.0f, 1e-4f);

    const SkeletonAnimationData* wave = data->FindAnimation("wave");
    data->Pose(wave, 1.0f, pose);
    // Half-way the arm has turned back 45 of its 90 degrees and the hip rides 4 higher;
    // before its first key the hip's offset holds that key's.
    EXPECT_TRUE(near(pose.points[0], -1, 14));
    const float r = std::sqrt(0.5f);
    // At 45 degrees (4, 0) becomes (4r, 4r), and the shoulder doubles x to 8r. The arm's own
    // origin has risen with the hip from (10, 20) to (10, 24).
    EXPECT_TRUE(near(pose.points[hand.first + 1], 10 + 8 * r, 24 + 4 * r))
        << pose.points[hand.first + 1].x << "," << pose.points[hand.first + 1].y;
    // Half-way from red to blue. Comparing as Color32 rounds to bytes, so a tiny float error does
    // not matter.
    EXPECT_EQ(Color32(pose.shapes[1].color), Color32(Color(0.5f, 0.0f, 0.5f, 1.0f)));
    data->Pose(wave, 0.5f, pose);
    // The torso hangs on the hip alone, so its first corner shows the hip's offset of 4 directly,
    // at 0.5 s as at 1 s.
    EXPECT_TRUE(near(pose.points[0], -1, 14));
}

// The component poses at its track's time, so a drawn skeleton moves with its clip.
TEST_F(SkeletonLoadTest, TheCurrentPoseFollowsTheTrack) {
    const char* json =
        R"({"bones": [{"name": "b"}], "slots": [{"name": "s", "bone": "b", "box": [0, 0, 1, 1]}],
      "animations": {"lift": {"duration": 1, "bones": {"b": {"translate": [{"t": 0, "x": 0, "y": 0},
                                                                          {"t": 1, "x": 0, "y": 8}]}}}}})";
    Ref<SkeletonAnimation> s = GameObject::Create("Lift")->AddComponent<SkeletonAnimation>();
    s->SetData(SkeletonDataAsset::FromJson(Bytes(json), "Lift"));
    s->Initialize(true);
    EXPECT_EQ(s->CurrentPose().points[0].y, 0.0f);
    s->SetAnimation(0, "lift", true);
    Frames(2, 0.25f);
    // Two frames put the track at 0.5 s, half-way between the keys at 0 and 8.
    EXPECT_NEAR(s->CurrentPose().points[0].y, 4.0f, 1e-4f);
    // The typed empty reference picks the overload that takes data, not the one that takes an
    // address. Without data the pose must be empty, not the last one drawn.
    s->SetData(Ref<SkeletonDataAsset>());
    EXPECT_TRUE(s->CurrentPose().shapes.empty());
}

}  // namespace
}  // namespace Vell
