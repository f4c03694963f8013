/*
 * Builds small trees of game objects and checks poses, child order, lookups, component queries,
 * transform swaps, component casts and hooks that alter a node while it is being activated. Poses
 * are compared with a tolerance, since they pass through rotations and scales in floating point.
 * WideTransform and Watcher count the change hooks they receive, and Kind and Offset supply many
 * distinct component types for the casts. Probe records its hooks in a shared trace, which a test
 * clears before the part it wants to observe.
 */
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "Vell/Core/GameObject.h"
#include "Vell/Core/Log.h"
#include "tests/Support/EngineTest.h"
#include "tests/Vell/Core/Probe.h"

namespace Vell {
namespace {

using Test::MakeProbe;
using Test::Probe;

class HierarchyTest : public Test::EngineTest {};

// A failure is reported at these lines and not at the caller's, so loops over cases add a
// SCOPED_TRACE to tell which case failed.
void ExpectNear(Vector3 a, Vector3 b) {
    EXPECT_NEAR(a.x, b.x, 1e-4f);
    EXPECT_NEAR(a.y, b.y, 1e-4f);
    EXPECT_NEAR(a.z, b.z, 1e-4f);
}

TEST_F(HierarchyTest, SetParentKeepsTheWorldPoseOrTheLocalValues) {
    struct Case {
        const char* name;
        Vector3 parentPos;
        Vector3 parentEuler;
        Vector3 parentScale;
    } cases[] = {
        {"translated", {10, 0, 0}, {0, 0, 0}, {1, 1, 1}},
        {"rotated", {0, 5, 0}, {0, 0, 90}, {1, 1, 1}},
        {"scaled", {1, 2, 3}, {0, 0, 0}, {2, 4, 0.5f}},
        {"all", {-3, 7, 2}, {30, 45, 60}, {2, 2, 2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Ref<Transform> parent = GameObject::Create("Parent")->transform();
        parent->position(c.parentPos);
        parent->eulerAngles(c.parentEuler);
        parent->localScale(c.parentScale);
        Ref<Transform> child = GameObject::Create("Child")->transform();
        const Vector3 pos{1, 2, 3};
        const Quaternion rot = Quaternion::Euler(10, 20, 30);
        // The pose is set while the child is still a root, so these are world values that the
        // reparenting has to preserve.
        child->position(pos);
        child->rotation(rot);

        child->SetParent(parent, true);
        ExpectNear(child->position(), pos);
        EXPECT_LT(Quaternion::Angle(child->rotation(), rot), 0.01f);
        ExpectNear(child->lossyScale(), Vector3::one());
        // Going out to world space and back must return the same point, whatever the parent's
        // rotation and scale.
        ExpectNear(parent->InverseTransformPoint(parent->TransformPoint(pos)), pos);

        // Back to the root with worldPositionStays false: the local values become world values.
        const Vector3 local = child->localPosition();
        child->SetParent({}, false);
        ExpectNear(child->position(), local);
        EXPECT_FALSE(child->parent().IsSet());
    }
}

TEST_F(HierarchyTest, TransformPointFollowsTheParentChain) {
    Ref<Transform> a = GameObject::Create("A")->transform();
    Ref<Transform> b = GameObject::Create("B")->transform();
    // Attached while both are at the origin; the parent moves afterwards, so the child's world
    // pose must follow later changes too.
    b->SetParent(a, false);
    a->position({10, 0, 0});
    a->eulerAngles({0, 0, 90});
    a->localScale({2, 2, 2});
    b->localPosition({1, 0, 0});
    // (1,0,0) scaled by 2, turned 90 degrees about z, moved by 10.
    ExpectNear(b->position(), {10, 2, 0});
    // The point is (2,0,0) in a's space, (4,0,0) after a's scale, (0,4,0) after the turn and
    // (10,4,0) after the move.
    ExpectNear(b->TransformPoint({1, 0, 0}), {10, 4, 0});
    ExpectNear(b->InverseTransformPoint({10, 4, 0}), {1, 0, 0});
    // A direction takes the turn but not the scale, so its length stays 1.
    ExpectNear(b->up(), {-1, 0, 0});
}

TEST_F(HierarchyTest, ChildrenKeepTheirOrderAndAreFoundByNameOrPath) {
    Ref<Transform> root = GameObject::Create("Root")->transform();
    std::vector<Ref<Transform>> kids;
    for (const char* n : {"A", "B", "C"}) {
        kids.push_back(GameObject::Create(n)->transform());
        kids.back()->SetParent(root);
    }
    Ref<Transform> deep = GameObject::Create("Deep")->transform();
    deep->SetParent(kids[1]);
    deep->gameObject()->SetActive(false);

    EXPECT_EQ(root->childCount(), 3);
    // The order goes from A, B, C to C, A, B, which puts A at index 1; SetAsLastSibling then
    // restores A, B, C.
    kids[2]->SetSiblingIndex(0);
    EXPECT_EQ(root->GetChild(0), kids[2]);
    EXPECT_EQ(kids[0]->GetSiblingIndex(), 1);
    kids[2]->SetAsLastSibling();
    EXPECT_EQ(root->GetChild(2), kids[2]);
    EXPECT_THROW(root->GetChild(3), ArgumentOutOfRangeError);

    EXPECT_EQ(root->Find("B/Deep"), deep);  // inactive ones too
    // A bare name matches direct children only; deeper ones need their path.
    EXPECT_FALSE(root->Find("Deep").IsSet());
    EXPECT_FALSE(root->Find("B/Nope").IsSet());
    EXPECT_FALSE(GameObject::Find("Deep").IsSet());  // active objects only
    EXPECT_EQ(GameObject::Find("C"), kids[2]->gameObject());
    // A leading slash ties the first name to a root object, while a name without one can match at
    // any depth.
    EXPECT_EQ(GameObject::Find("/Root/C"), kids[2]->gameObject());
    EXPECT_EQ(GameObject::Find("Root/A"), kids[0]->gameObject());
    EXPECT_FALSE(GameObject::Find("/A").IsSet());           // not a root
    EXPECT_FALSE(GameObject::Find("Root/B/Deep").IsSet());  // inactive

    // A parent cannot go under its own child.
    root->SetParent(deep);
    EXPECT_FALSE(root->parent().IsSet());
    EXPECT_TRUE(Log::Contains(LogLevel::Error, "Cannot set the parent of 'Root'"));
}

TEST_F(HierarchyTest, ComponentQueriesHonourTheInactiveFlag) {
    Ref<Probe> top = MakeProbe("Top");
    Ref<Probe> mid = MakeProbe("Mid", top->transform());
    Ref<Probe> low = MakeProbe("Low", mid->transform());
    // Low is inactive as well, through its parent, though its own flag is untouched. That leaves
    // Top as the one active probe.
    mid->gameObject()->SetActive(false);

    const Ref<GameObject> g = top->gameObject();
    EXPECT_EQ(g->GetComponentInChildren<Probe>(), top);
    EXPECT_EQ(g->GetComponentsInChildren<Probe>().size(), 1u);
    EXPECT_EQ(g->GetComponentsInChildren<Probe>(true), (std::vector<Ref<Probe>>{top, mid, low}));
    // The search upward starts at the object itself, so it finds low's own transform first.
    EXPECT_EQ(low->GetComponentInParent<Transform>(), low->transform());
    EXPECT_EQ(FindObjectOfType<Probe>(), top);
    EXPECT_EQ(FindObjectsOfType<Probe>(true).size(), 3u);
    // Destroys the probe component and not its object, so Mid and Low stay in the tree below it.
    Object::DestroyImmediate(top);
    EXPECT_FALSE(FindObjectOfType<Probe>().IsSet());
    EXPECT_EQ(FindObjectOfType<Probe>(true), mid);
}

// A transform kind of its own, as a UI node's rectangle will be.
class WideTransform : public Transform {
public:
    WideTransform() = default;
    WideTransform(const WideTransform&) = default;
    float width = 0;
    int parentChanges = 0;
    // A copy keeps its concrete kind and its own fields because it is made through this class's
    // copy constructor.
    Ref<Component> Clone() const override { return MakeRef<WideTransform>(*this); }

protected:
    void OnTransformParentChanged() override { ++parentChanges; }
};

class Watcher : public Behaviour {
public:
    int parentChanges = 0;
    int childrenChanges = 0;

protected:
    void OnTransformParentChanged() override { ++parentChanges; }
    void OnTransformChildrenChanged() override { ++childrenChanges; }
};

TEST_F(HierarchyTest, ATransformKindCanBeChosenOrSwappedInPlace) {
    Ref<GameObject> made = GameObject::Create<WideTransform>("Made");
    ASSERT_TRUE(made->transform().As<WideTransform>().IsSet());

    Ref<GameObject> parent = GameObject::Create("Parent");
    Ref<GameObject> g = GameObject::Create("Swapped");
    g->transform()->SetParent(parent->transform());
    g->transform()->localPosition({1, 2, 3});
    Ref<Transform> child = GameObject::Create("Kid")->transform();
    child->SetParent(g->transform());

    // An object has one transform, so adding another kind replaces it. The new one takes over the
    // parent, the place among siblings, the children and the local pose.
    Ref<WideTransform> wide = g->AddComponent<WideTransform>();
    EXPECT_EQ(g->transform(), wide);
    EXPECT_EQ(wide->parent(), parent->transform());
    EXPECT_EQ(child->parent(), wide);
    EXPECT_EQ(parent->transform()->GetChild(0), wide);
    ExpectNear(wide->localPosition(), {1, 2, 3});
    EXPECT_EQ(g->GetComponents<Transform>().size(), 1u);

    Ref<Watcher> kid = child->gameObject()->AddComponent<Watcher>();
    Ref<Watcher> old = parent->AddComponent<Watcher>();
    wide->SetParent({});
    // One call, from the detaching: the swap above did not count as a parent change.
    EXPECT_EQ(wide->parentChanges, 1);
    EXPECT_EQ(kid->parentChanges, 1);  // descendants hear of it too
    EXPECT_EQ(old->childrenChanges, 1);
    // The former parent loses a child but does not move itself, so it hears only of the children's
    // change.
    EXPECT_EQ(old->parentChanges, 0);
}

// Each N makes a separate concrete type, which is what lets one template fill the cast memo.
template <int N>
class Kind : public Cloneable<Kind<N>> {};
// Its behaviour part sits after another base, away from the object's start.
struct Extra {
    virtual ~Extra() = default;
    double pad[3] = {};
};
// Casting from the component to this type has to shift the pointer, so returning the same address
// would be wrong here.
class Offset : public Extra, public Cloneable<Offset> {};

// More concrete kinds than the cast memo's table has slots, asked in turns, so
// that slots are taken over and asked again.
TEST_F(HierarchyTest, ComponentCastsAnswerAsADynamicCastForEveryKind) {
    Ref<GameObject> g = GameObject::Create("Kinds");
    std::vector<Component*> parts;
    [&]<int... N>(std::integer_sequence<int, N...>) {
        (parts.push_back(g->AddComponent<Kind<N>>().get()), ...);
    }(std::make_integer_sequence<int, 80>{});
    parts.push_back(g->AddComponent<Offset>().get());
    parts.push_back(g->transform().get());
    // The second round asks again about kinds whose slots others may have taken since; a stale
    // answer would differ from the dynamic_cast.
    for (int round = 0; round < 2; ++round)
        for (Component* c : parts) {
            EXPECT_EQ(ComponentAs<Behaviour>(c), dynamic_cast<Behaviour*>(c));
            EXPECT_EQ(ComponentAs<Transform>(c), dynamic_cast<Transform*>(c));
            EXPECT_EQ(ComponentAs<Offset>(c), dynamic_cast<Offset*>(c));
            // Extra is no component type, so this is a cast sideways, and among these parts it
            // succeeds for Offset alone.
            EXPECT_EQ(ComponentAs<Extra>(c), dynamic_cast<Extra*>(c));
            EXPECT_EQ(ComponentAs<Kind<7>>(c), dynamic_cast<Kind<7>*>(c));
        }
}

// The activation walk holds its node's components as they were: a hook that
// destroys a later one or swaps the node's transform leaves the rest sound.
TEST_F(HierarchyTest, HooksThatChangeTheirNodeDuringActivationLeaveTheWalkSound) {
    Ref<GameObject> g = GameObject::Create("Walked");
    // Inactive before the probes are added, so their OnEnable waits for the activation under test.
    g->SetActive(false);
    Ref<Probe> first = g->AddComponent<Probe>();
    Ref<Probe> doomed = g->AddComponent<Probe>();
    Ref<Probe> last = g->AddComponent<Probe>();
    first->tag = "first";
    doomed->tag = "doomed";
    last->tag = "last";
    // Runs in the middle of the walk, with doomed and last still to come; doomed must then be
    // skipped and last still reached.
    first->actions["OnEnable"] = [&](Probe&) {
        Object::DestroyImmediate(doomed);
        g->AddComponent<WideTransform>();
    };
    Vell::Test::Trace().clear();
    g->SetActive(true);
    const std::vector<std::string> enabled = [] {
        std::vector<std::string> out;
        for (const std::string& line : Vell::Test::Trace())
            if (line.ends_with(":OnEnable")) out.push_back(line);
        return out;
    }();
    EXPECT_EQ(enabled, (std::vector<std::string>{"first:OnEnable", "last:OnEnable"}));
    EXPECT_TRUE(g->transform().As<WideTransform>().IsSet());
    EXPECT_FALSE(doomed->IsAlive());
}

}  // namespace
}  // namespace Vell
