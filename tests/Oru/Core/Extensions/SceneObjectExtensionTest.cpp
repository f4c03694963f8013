/*
 * Checks the helpers for walking and changing a scene tree, plus a few vector copies. The fixture
 * builds the same small tree for each test, and the tests look up components by path, list
 * descendants, switch objects on and off, and add or destroy children. Sibling order matters,
 * because several expected lists depend on it. Two kinds of missing object run through the tests,
 * an empty reference and a reference to a destroyed object, and the helpers don't all treat them
 * alike. Deferred destruction needs a frame to pass before its effect can be seen.
 */
#include <gtest/gtest.h>

#include <string>
#include <unordered_map>
#include <vector>

#include "Oru/Core/Extensions/GameObjectExtension.h"
#include "Oru/Core/Extensions/SystemObjectExtension.h"
#include "Oru/Core/Extensions/TransformExtension.h"
#include "Oru/Core/Extensions/Vector2Extension.h"
#include "Oru/Core/Extensions/Vector3Extension.h"
#include "Oru/Core/Extensions/VellObjectExtension.h"
#include "Vell/Core/Exception.h"
#include "Vell/Core/GameObject.h"
#include "tests/Support/EngineTest.h"

namespace {

using namespace Oru::Core::Extensions;
using Vell::GameObject;
using Vell::Ref;
using Vell::Transform;

// Counts enable calls, so a test can tell a real activation from a request that changed nothing.
class Label : public Vell::Cloneable<Label> {
public:
    int enables = 0;
    int disables = 0;

protected:
    void OnEnable() override { ++enables; }
    void OnDisable() override { --disables; }
};
class Icon : public Vell::Cloneable<Icon> {};

// Root
//   Views (Label)
//     QualityBg
//       Icon (Icon)
//     Desc (Label)
//   Extra (Icon)
class SceneObjectExtension : public Vell::Test::EngineTest {
protected:
    // Children are listed in the order they are created here, so moving these lines changes the
    // expected lists and the first and last child.
    void SetUp() override {
        EngineTest::SetUp();
        root = GameObject::Create("Root")->transform();
        views = Child(root, "Views");
        views->gameObject()->AddComponent<Label>();
        bg = Child(views, "QualityBg");
        icon = Child(bg, "Icon");
        icon->gameObject()->AddComponent<Icon>();
        desc = Child(views, "Desc");
        desc->gameObject()->AddComponent<Label>();
        extra = Child(root, "Extra");
        extra->gameObject()->AddComponent<Icon>();
    }
    static Ref<Transform> Child(const Ref<Transform>& parent, const std::string& name) {
        Ref<Transform> t = GameObject::Create(name)->transform();
        t->SetParent(parent, false);
        return t;
    }
    Ref<Transform> root, views, bg, icon, desc, extra;
};

TEST_F(SceneObjectExtension, ComponentAtPath) {
    struct Case {
        MaybeText path;
        Ref<Transform> owner;
    };
    // A trailing slash is ignored and a misspelled step finds nothing. Empty and absent paths
    // differ: the empty one finds nothing, while the absent one searches the direct children.
    const std::vector<Case> labels{
        {"Views/Desc", desc}, {"Views", views},      {"Views/Dsec", {}}, {"Views/Desc/", desc}, {"", {}},
        {"Nope/Desc", {}},    {std::nullopt, views},  // first direct child with one
    };
    for (const Case& c : labels) {
        const Ref<Label> found = TransformExtension::GetComponentAtPath<Label>(root, c.path);
        // An unset result must not be dereferenced, so it is turned into an empty transform for
        // the comparison.
        EXPECT_EQ(found.IsSet() ? found->transform() : Ref<Transform>(), c.owner)
            << c.path.value_or("<null>");
    }
    // Views comes first but has an Icon only further down. The search without a path stays on the
    // direct children and so gives Extra.
    EXPECT_EQ(TransformExtension::GetComponentAtPath<Icon>(root, std::nullopt)->transform(), extra);
    // Asking for the transform type returns the object at the end of the path itself.
    EXPECT_EQ(TransformExtension::GetComponentAtPath<Transform>(root, "Views/QualityBg/Icon"), icon);
    // A missing root is an error, unlike a path that leads nowhere, which gives an empty result.
    EXPECT_THROW(TransformExtension::GetComponentAtPath<Label>(Ref<Transform>(), "Views"),
                 Vell::ArgumentNullError);
}

TEST_F(SceneObjectExtension, ChildrenDescendantsAndPaths) {
    EXPECT_EQ(TransformExtension::GetChildren(root), (std::vector<Ref<Transform>>{views, extra}));
    EXPECT_TRUE(TransformExtension::GetChildren(icon).empty());
    // Level by level: both children of the root, then QualityBg and Desc, then Icon. A depth-first
    // walk would put Extra last.
    EXPECT_EQ(TransformExtension::GetDescendants(root),
              (std::vector<Ref<Transform>>{views, extra, bg, desc, icon}));
    const auto noBg = [&](const Ref<Transform>& t) { return t == bg; };
    // Excluding a node cuts off its whole branch, so Icon disappears along with QualityBg although
    // the predicate never matches it.
    EXPECT_EQ(TransformExtension::GetDescendantsExcept(root, noBg),
              (std::vector<Ref<Transform>>{views, extra, desc}));
    EXPECT_EQ(TransformExtension::GetChildrenExcept(views, noBg), std::vector<Ref<Transform>>{desc});
    // Extra is the one hit, since the other Icon sits three levels down.
    EXPECT_EQ(TransformExtension::GetComponentsInDirectChildren<Icon>(root).size(), 1u);

    std::unordered_map<Ref<Transform>, std::string> paths;
    TransformExtension::GetDescendantsAndRelativePaths(root, paths);
    EXPECT_EQ(paths.size(), 5u);
    // Relative paths begin with a slash and leave out the root's name; the whole path begins with
    // that name and has no leading slash.
    EXPECT_EQ(paths[views], "/Views");
    EXPECT_EQ(paths[icon], "/Views/QualityBg/Icon");
    EXPECT_FALSE(paths.contains(root));
    EXPECT_EQ(TransformExtension::WholePath(icon), "Root/Views/QualityBg/Icon");

    EXPECT_TRUE(TransformExtension::IsAncestorOf(root, icon));
    // An object counts as its own ancestor.
    EXPECT_TRUE(TransformExtension::IsAncestorOf(icon, icon));
    EXPECT_FALSE(TransformExtension::IsAncestorOf(icon, root));
    // The object itself is included in the number: 1 for the root, and 4 for Icon with QualityBg,
    // Views and Root above it.
    EXPECT_EQ(TransformExtension::GetNumberOfAncestors(root), 1);
    EXPECT_EQ(TransformExtension::GetNumberOfAncestors(icon), 4);
    EXPECT_EQ(TransformExtension::GetNumberOfAncestors(Ref<Transform>()), 0);
    EXPECT_EQ(TransformExtension::FirstChild(root), views);
    EXPECT_EQ(TransformExtension::LastChild(root), extra);
    EXPECT_FALSE(TransformExtension::LastChild(icon).IsSet());

    // A destroyed object is missing as an empty reference is.
    Ref<Vell::GameObject> gone = Vell::GameObject::Create("Gone");
    // Fetched before the destruction, so that a set reference to a dead transform is left to test
    // with.
    const Ref<Transform> goneT = gone->transform();
    Ref<Vell::Object> dead = gone;
    Vell::Object::DestroyImmediate(dead);
    EXPECT_EQ(TransformExtension::GetNumberOfAncestors(goneT), 0);
    // Counting treats a missing object as 0, but the ancestor test throws, whichever of its two
    // arguments is missing.
    EXPECT_THROW(TransformExtension::IsAncestorOf(goneT, icon), Vell::ArgumentNullError);
    EXPECT_THROW(TransformExtension::IsAncestorOf(root, goneT), Vell::ArgumentNullError);
}

TEST_F(SceneObjectExtension, ActivationOnlyOnChange) {
    const Ref<Label> label = views->gameObject()->GetComponent<Label>();
    // Taken as the starting point because building the tree may already have enabled the
    // component.
    const int enables = label->enables;
    // The object is already active, so the call must not enable the component a second time.
    GameObjectExtension::CustomSetActive(views->gameObject(), true);
    EXPECT_EQ(label->enables, enables);
    GameObjectExtension::CustomSetActive(views->gameObject(), false);
    EXPECT_FALSE(views->gameObject()->activeSelf());
    GameObjectExtension::CustomSetActive(Ref<GameObject>(), true);  // a missing object is ignored

    TransformExtension::ActiveChilds(root, false);
    EXPECT_FALSE(extra->gameObject()->activeSelf());
}

TEST_F(SceneObjectExtension, LayersGetOrAddAndParentSearch) {
    // Covers the object itself and its whole branch; Extra lies outside and keeps its layer.
    GameObjectExtension::SetLayerRecursively(views->gameObject(), 5);
    for (const auto& t : {views, bg, icon, desc}) EXPECT_EQ(t->gameObject()->layer(), 5);
    EXPECT_NE(extra->gameObject()->layer(), 5);

    const Ref<Label> existing = desc->gameObject()->GetComponent<Label>();
    EXPECT_EQ(GameObjectExtension::GetOrAddComponent<Label>(desc->gameObject()), existing);
    // QualityBg has no Label yet, so this adds one. The parent search below relies on it: starting
    // at Icon, it now meets this Label before the one on Views.
    EXPECT_TRUE(GameObjectExtension::GetOrAddComponent<Label>(bg->gameObject()).IsSet());
    EXPECT_EQ(GameObjectExtension::FindInParents<Label>(icon->gameObject()),
              bg->gameObject()->GetComponent<Label>());
    // A missing object gives an empty reference and no exception.
    EXPECT_FALSE(GameObjectExtension::GetOrAddComponent<Label>(Ref<GameObject>()).IsSet());
}

TEST_F(SceneObjectExtension, ResetAndChildrenMadeOrDestroyed) {
    // Values away from the defaults, so that the reset below has something to undo.
    extra->localPosition({1, 2, 3});
    extra->localScale({2, 2, 2});
    // Moves Extra under Views and then sets its local position to zero and its scale to one.
    TransformExtension::ResetTRS(extra, views);
    EXPECT_EQ(extra->parent(), views);
    EXPECT_EQ(extra->localPosition(), Vell::Vector3::zero());
    EXPECT_EQ(extra->localScale(), Vell::Vector3::one());

    const Ref<Transform> added = TransformExtension::AddChild(root, "Added");
    EXPECT_EQ(TransformExtension::LastChild(root), added);
    // The copy brings its children along, so Desc with its Label can be found beneath it.
    const Ref<Transform> copy = TransformExtension::AddChild(root, views->gameObject(), "Copy");
    EXPECT_EQ(copy->gameObject()->name(), "Copy");
    EXPECT_TRUE(TransformExtension::GetComponentAtPath<Label>(copy, "Desc").IsSet());

    TransformExtension::DestroyAllChildren(root);
    // Extra has moved under Views, so the three children are Views, Added and Copy.
    EXPECT_EQ(root->childCount(), 3);  // still there until the end of the frame
    Frames(1);
    EXPECT_EQ(root->childCount(), 0);
}

// The two tests disagree on a destroyed object: one asks whether the object is still alive, the
// other just whether the reference is set. Picking the wrong one lets dead objects through.
TEST_F(SceneObjectExtension, TwoNullTests) {
    const Ref<GameObject> go = desc->gameObject();
    Vell::Object::DestroyImmediate(go);
    EXPECT_TRUE(VellObjectExtension::IsNull(go));
    EXPECT_FALSE(SystemObjectExtension::IsNull(go));
    EXPECT_TRUE(SystemObjectExtension::IsNull(Ref<GameObject>()));
}

TEST(VectorExtension, CopiesWithOneCoordinateChanged) {
    // The named axes are the ones set to zero, so X and Z leave (0, 2, 0).
    EXPECT_EQ(Vector3Extension::Flatten({1, 2, 3}, Vector3Axis::X | Vector3Axis::Z), Vell::Vector3(0, 2, 0));
    EXPECT_EQ(Vector3Extension::SetY({1, 2, 3}, 9), Vell::Vector3(1, 9, 3));
    EXPECT_EQ(Vector2Extension::SetX({1, 2}, 9), Vell::Vector2(9, 2));
    // Both bounds belong to the range.
    EXPECT_TRUE(Vector2Extension::IsWithin01({0, 1}));
    EXPECT_FALSE(Vector2Extension::IsWithin01({-0.01f, 0.5f}));
    // The angle is in degrees, and positive turns lead from x towards y. The result is compared
    // with a tolerance because the cosine of 90 degrees does not come out as exactly 0 in floats.
    const Vell::Vector2 r = Vector2Extension::Rotate({1, 0}, 90);
    EXPECT_NEAR(r.x, 0.0f, 1e-6f);
    EXPECT_NEAR(r.y, 1.0f, 1e-6f);
}

}  // namespace
