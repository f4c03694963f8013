/*
 * Exercises a tree of integer nodes addressed by slash-separated paths, where a leaf write is
 * heard at once and inner nodes are summed again from their children as frames pass. The tests
 * write with ChangeValue, step time with Frames, and compare what the listeners recorded with what
 * GetValue reports. Order matters: a sum read before the frame that recomputes it is still the old
 * one. The fixture takes the tree from Instance after the base class has set up the engine.
 */
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "Oru/Core/RedDot/RedDotMananger.h"
#include "tests/Support/EngineTest.h"

namespace Oru::Test {

using Oru::RedDot::Runtime::RedDotMananger;
using Oru::RedDot::Runtime::RedDotTreeNode;

class RedDotTest : public Vell::Test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        tree = RedDotMananger::Instance();
    }
    // Records every value a path's listeners see.
    std::vector<int>& Watch(const std::string& path) {
        // The listener keeps this reference, which stays valid because std::map does not move its
        // elements when other paths are added. Watching one path twice would register two
        // listeners on the same list and record each change twice.
        std::vector<int>& seen = seenByPath[path];
        tree->AddListener(path, [&seen](int v) { seen.push_back(v); });
        return seen;
    }
    // Only Vell::Exception is turned into text; an exception of another type escapes and fails the
    // test.
    static std::string FailureOf(const std::function<void()>& action) {
        try {
            action();
        } catch (const Vell::Exception& e) {
            return e.what();
        }
        return "";
    }

    Vell::Ref<RedDotMananger> tree;
    std::map<std::string, std::vector<int>> seenByPath;
};

TEST_F(RedDotTest, LeafWriteNotifiesAtOnceAndSumsClimbOneLevelPerFrame) {
    std::vector<int>& leaf = Watch("A/B/C");
    std::vector<int>& mid = Watch("A/B");
    std::vector<int>& top = Watch("A");

    // Traced: at once C is 2 and A/B still 0; after one frame A/B is 2 and A still 0; after the
    // second A is 2.
    tree->ChangeValue("A/B/C", 2);
    tree->ChangeValue("A/B/C", 2);  // same value: nobody hears, nothing marked
    EXPECT_EQ(leaf, std::vector<int>{2});
    EXPECT_EQ(tree->GetValue("A/B"), 0);

    Frames(1);
    EXPECT_EQ(mid, std::vector<int>{2});
    EXPECT_EQ(tree->GetValue("A"), 0);
    Frames(1);
    EXPECT_EQ(top, std::vector<int>{2});
    // Two more frames give the sum time to climb further, yet the root stays at 0.
    Frames(2);
    EXPECT_EQ(tree->Root()->Value(), 0);
}

TEST_F(RedDotTest, SiblingsWrittenInOneFrameGiveOneRecomputeWithTheirSum) {
    std::vector<int>& parent = Watch("P");
    tree->ChangeValue("P/x", 5);
    tree->ChangeValue("P/y", -2);
    int globalChanges = 0;
    // Counts calls for P alone. The parent hears 5 + -2 = 3 once, not 5 and then 3.
    tree->onNodeValueChangedCallback = [&](RedDotTreeNode& node, int) {
        globalChanges += node.Name() == "P";
    };
    Frames(1);
    EXPECT_EQ(parent, std::vector<int>{3});
    EXPECT_EQ(globalChanges, 1);
}

TEST_F(RedDotTest, BadPathsFailWithTheirTexts) {
    struct Case {
        std::string path;
        std::string message;
    };
    const std::vector<Case> cases = {
        {"", "路径不合法，不能为空"},
        {"A/", "路径不合法，不能以路径分隔符结尾：A/"},
        {"/", "路径不合法，不能以路径分隔符结尾：/"},
        {"/A", "路径不合法，不能存在连续的路径分隔符或以路径分隔符开头：/A"},
        {"Q//B", "路径不合法，不能存在连续的路径分隔符或以路径分隔符开头：Q//B"},
    };
    for (const Case& c : cases) EXPECT_EQ(FailureOf([&] { tree->GetTreeNode(c.path); }), c.message) << c.path;
    // Nodes are made while the path is walked, so Q exists by the time the empty segment after it
    // is rejected.
    EXPECT_NE(tree->Root()->GetChild(Oru::RedDot::Runtime::RangeString("Q")),
              nullptr);  // made before the failure
}

TEST_F(RedDotTest, InnerNodesRefuseDirectWrites) {
    tree->ChangeValue("A/B", 1);
    EXPECT_EQ(FailureOf([&] { tree->ChangeValue("A", 1); }), "不允许直接改变非叶子节点的值：A");
}

TEST_F(RedDotTest, ListenersAreAMulticastList) {
    int calls = 0;
    const RedDotTreeNode::Listener count = [&calls](int) { ++calls; };
    EXPECT_EQ(tree->AddListener("L", RedDotTreeNode::Listener{}), nullptr);
    EXPECT_TRUE(tree->Root()->ChildNodes() == nullptr);  // the empty callback made nothing

    tree->AddListener("L", count);
    tree->AddListener("L", count);
    tree->ChangeValue("L", 1);
    EXPECT_EQ(calls, 2);
    // Removal takes out one of the two equal registrations, so the next write adds a single call:
    // 2 + 1 = 3.
    tree->RemoveListener("L", count);
    tree->ChangeValue("L", 2);
    EXPECT_EQ(calls, 3);
}

TEST_F(RedDotTest, RemovingAChildResumsTheParentWithoutCallingTheChild) {
    tree->ChangeValue("R/a", 1);
    tree->ChangeValue("R/b", 4);
    // Attached after the write of 4, so the list stays empty unless the removal itself notifies.
    std::vector<int>& removed = Watch("R/b");
    Frames(1);
    ASSERT_EQ(tree->GetValue("R"), 5);

    EXPECT_TRUE(tree->RemoveTreeNode("R/b"));
    Frames(1);
    EXPECT_EQ(tree->GetValue("R"), 1);
    EXPECT_TRUE(removed.empty());
    EXPECT_FALSE(tree->RemoveTreeNode("R/b"));
}

TEST_F(RedDotTest, RemovalGoesOnlyByAskedPathsAndCutsOutTheSubtree) {
    tree->ChangeValue("A/B/C", 1);
    Frames(2);
    ASSERT_EQ(tree->GetValue("A"), 1);
    EXPECT_FALSE(tree->RemoveTreeNode("X/Y"));
    const auto cut = tree->GetTreeNode("A/B/C");
    // Asking for A/B by its own path is what makes it removable; being created on the way to A/B/C
    // is not enough.
    tree->GetTreeNode("A/B");
    ASSERT_TRUE(tree->RemoveTreeNode("A/B"));
    Frames(1);
    EXPECT_EQ(tree->GetValue("A"), 0);

    tree->ChangeValue("A/B/C", 7);  // the cache still leads into the cut-out part
    Frames(3);
    EXPECT_EQ(cut->Value(), 7);
    EXPECT_EQ(tree->GetValue("A"), 0);
    // A/B is built anew here without children, because its own cache entry went with the removal
    // while the one for A/B/C did not.
    EXPECT_EQ(tree->GetTreeNode("A/B")->ChildCount(), 0);
}

TEST_F(RedDotTest, IntermediateNodeIsNotRemovableByItsPath) {
    tree->GetTreeNode("M/N/O");
    EXPECT_FALSE(tree->RemoveTreeNode("M/N"));
    // The count takes in all descendants: M, N and O, though only M hangs directly under the root.
    EXPECT_EQ(tree->Root()->ChildCount(), 3);
}

TEST_F(RedDotTest, ANodeNamedRootIsNeverRecomputed) {
    tree->ChangeValue("A/Root/B", 3);
    Frames(3);
    // The node is skipped because of its name, so the 3 written below it stops there and never
    // reaches A.
    EXPECT_EQ(tree->GetValue("A/Root"), 0);
    EXPECT_EQ(tree->GetValue("A"), 0);
}

TEST_F(RedDotTest, SumsWrapAsThirtyTwoBitCounts) {
    tree->ChangeValue("W/a", 2147483647);
    tree->ChangeValue("W/b", 1);
    Frames(1);
    // 2147483647 + 1 wraps to -2147483648, spelled as a subtraction because the literal 2147483648
    // does not fit an int.
    EXPECT_EQ(tree->GetValue("W"), -2147483647 - 1);
}

}  // namespace Oru::Test
