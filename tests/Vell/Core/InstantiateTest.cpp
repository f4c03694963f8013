/*
 * Checks what Instantiate copies, which handles it redirects and when the copies wake. A handle to
 * something inside the copied tree must point at its counterpart in the copy, while a handle to
 * something outside stays as it is. Spawner starts a second copy in the middle of the first one's
 * remapping, to show that the two maps do not mix.
 */
#include <gtest/gtest.h>

#include "Vell/Core/GameObject.h"
#include "Vell/Core/Time.h"
#include "tests/Support/EngineTest.h"
#include "tests/Vell/Core/Probe.h"

namespace Vell {
namespace {

using Test::MakeProbe;
using Test::Probe;
using Test::Trace;

class InstantiateTest : public Test::EngineTest {
protected:
    // The trace is shared between tests, so it is emptied after the base set-up and before the
    // test body.
    void SetUp() override {
        EngineTest::SetUp();
        Trace().clear();
    }
};

// Not derived from Cloneable: it cannot be copied.
class Fixed : public Behaviour {};

// Copies another tree while its own tree's copy is being remapped.
class Spawner : public Cloneable<Spawner> {
public:
    Ref<GameObject> source;
    Ref<GameObject> spawned;
    Ref<GameObject> target;
    // Called on the copy, so spawned is set there and not on the original. The inner copy comes
    // first on purpose: target is then looked up in the outer map after another copy has used its
    // own. Source is not remapped and keeps pointing at the original tree.
    void Remap(const RefRemap& remap) override {
        if (source.IsSet()) spawned = Instantiate(source);
        remap(target);
    }
};

TEST_F(InstantiateTest, CopiesTheTreeAndRemapsHandlesInsideIt) {
    Ref<GameObject> outside = GameObject::Create("Outside");
    Ref<Probe> root = MakeProbe("Root");
    Ref<Probe> arm = MakeProbe("Arm", root->transform());
    Ref<Probe> hand = MakeProbe("Hand", arm->transform());
    hand->gameObject()->SetActive(false);
    root->gameObject()->layer(5);
    arm->transform()->localPosition({0, 1, 0});
    root->target = hand->gameObject();  // inside the tree: follows the copy
    arm->target = outside;              // outside: kept
    // Drops the hooks that building the originals recorded, leaving those of the copy.
    Trace().clear();

    Ref<GameObject> copy = Instantiate(root->gameObject(), Vector3{5, 0, 0}, Quaternion::identity());
    EXPECT_EQ(copy->name(), "Root(Clone)");
    EXPECT_EQ(copy->layer(), 5);
    EXPECT_EQ(copy->transform()->position(), (Vector3{5, 0, 0}));
    ASSERT_EQ(copy->transform()->childCount(), 1);
    Ref<Transform> armCopy = copy->transform()->GetChild(0);
    EXPECT_EQ(armCopy->name(), "Arm");
    // The given position replaces the root's; the arm keeps its local (0,1,0) and so lands at
    // (5,1,0).
    EXPECT_EQ(armCopy->position(), (Vector3{5, 1, 0}));
    Ref<GameObject> handCopy = armCopy->Find("Hand")->gameObject();
    EXPECT_FALSE(handCopy->activeSelf());

    Ref<Probe> rootProbe = copy->GetComponent<Probe>();
    EXPECT_NE(rootProbe, root);
    // The tag is copied as it was, so the trace below says Root although the copy is named
    // Root(Clone).
    EXPECT_EQ(rootProbe->tag, "Root");
    EXPECT_EQ(rootProbe->target, handCopy);
    EXPECT_EQ(armCopy->GetComponent<Probe>()->target, outside);
    // Woken after the whole copy exists; the inactive hand waits.
    EXPECT_EQ(Trace(),
              (std::vector<std::string>{"Root:Awake", "Root:OnEnable", "Arm:Awake", "Arm:OnEnable"}));
    // The original is untouched.
    EXPECT_EQ(root->target, hand->gameObject());
    EXPECT_EQ(root->transform()->childCount(), 1);
}

TEST_F(InstantiateTest, AComponentOriginalGivesTheMatchingComponentUnderAParent) {
    Ref<Probe> original = MakeProbe("Item");
    original->transform()->localPosition({1, 1, 1});
    Ref<Transform> parent = GameObject::Create("List")->transform();
    parent->position({10, 0, 0});

    // Without the third argument the local values are kept: (1,1,1) under a parent at (10,0,0)
    // gives (11,1,1). With true, the world position stays (1,1,1).
    Ref<Probe> local = Instantiate(original, parent);
    EXPECT_EQ(local->transform()->parent(), parent);
    EXPECT_EQ(local->transform()->position(), (Vector3{11, 1, 1}));
    EXPECT_EQ(local->gameObject()->scene(), parent->gameObject()->scene());

    Ref<Probe> world = Instantiate(original, parent, true);
    EXPECT_EQ(world->transform()->position(), (Vector3{1, 1, 1}));
}

TEST_F(InstantiateTest, ACopyMadeWhileAnotherIsRemappedLeavesTheOuterMapIntact) {
    Ref<Probe> other = MakeProbe("Other");
    Ref<Probe> otherChild = MakeProbe("OtherChild", other->transform());
    // The inner tree has a handle of its own to redirect, so the inner copy needs a working map
    // too.
    other->target = otherChild->gameObject();
    Ref<GameObject> root = GameObject::Create("Root");
    Ref<GameObject> child = GameObject::Create("Child");
    child->transform()->SetParent(root->transform(), false);
    auto spawner = root->AddComponent<Spawner>();
    spawner->source = other->gameObject();
    spawner->target = child;
    Ref<Probe> late = child->AddComponent<Probe>();  // remapped after the inner copy
    late->target = root;

    Ref<GameObject> copy = Instantiate(root);
    Ref<GameObject> childCopy = copy->transform()->GetChild(0)->gameObject();
    auto spawnerCopy = copy->GetComponent<Spawner>();
    EXPECT_EQ(spawnerCopy->target, childCopy);
    // Late's handle is redirected after the inner copy is done; had that copy emptied the shared
    // map, it would still point at the original root.
    EXPECT_EQ(childCopy->GetComponent<Probe>()->target, copy);
    ASSERT_TRUE(spawnerCopy->spawned.IsAlive());
    EXPECT_EQ(spawnerCopy->spawned->GetComponent<Probe>()->target,
              spawnerCopy->spawned->transform()->GetChild(0)->gameObject());
    // And the next copy starts from an empty map.
    Ref<GameObject> again = Instantiate(child);
    // Root lies outside this smaller tree, so the handle is kept. An entry left from the first
    // copy would have sent it to that copy.
    EXPECT_EQ(again->GetComponent<Probe>()->target, root);
}

TEST_F(InstantiateTest, ACopysNamesAreItsOwnOnceEitherIsRenamed) {
    Ref<GameObject> root = GameObject::Create("A name too long for the short-string buffer");
    Ref<GameObject> child = GameObject::Create("Child with a long name as well");
    child->transform()->SetParent(root->transform(), false);
    Ref<GameObject> copy = Instantiate(root);
    Ref<GameObject> childCopy = copy->transform()->GetChild(0)->gameObject();
    EXPECT_EQ(copy->name(), "A name too long for the short-string buffer(Clone)");
    EXPECT_EQ(childCopy->name(), "Child with a long name as well");

    // Renaming is tried from both sides, first the copy and then the original, and neither may
    // show through in the other.
    childCopy->name("Renamed copy");
    EXPECT_EQ(child->name(), "Child with a long name as well");
    child->name("Renamed original");
    EXPECT_EQ(childCopy->name(), "Renamed copy");
    EXPECT_EQ(root->name(), "A name too long for the short-string buffer");
    EXPECT_EQ(copy->transform()->Find("Renamed copy"), childCopy->transform());
    childCopy->name("");
    EXPECT_EQ(childCopy->name(), "");
}

TEST_F(InstantiateTest, AComponentThatCannotBeCopiedLeavesNothingBehind) {
    Ref<GameObject> g = GameObject::Create("Odd");
    g->AddComponent<Fixed>();
    // Counted before the attempt: a half-built copy left behind by the exception would raise the
    // number.
    const std::size_t before = GameObject::All().size();
    EXPECT_THROW(Instantiate(g), InvalidOperationError);
    EXPECT_EQ(GameObject::All().size(), before);
    // An empty handle is refused as a bad argument, with a different exception from that of a
    // component that cannot be copied.
    EXPECT_THROW(Instantiate(Ref<GameObject>()), ArgumentError);
}

}  // namespace
}  // namespace Vell
