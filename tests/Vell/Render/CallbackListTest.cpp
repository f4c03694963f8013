#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Vell/Core/Log.h"
#include "Vell/Render/CallbackList.h"
#include "tests/Support/EngineTest.h"

namespace Vell {
namespace {

class CallbackListTest : public Test::EngineTest {};

// Listeners that change the list while it runs: the running one may remove
// itself or add many (moving the storage), a removed one is skipped at once,
// an added one waits for the next call, and a failing one stops nobody.
TEST_F(CallbackListTest, ListenersMayChangeTheListWhileItRuns) {
    CallbackList<int> list;
    std::vector<std::string> seen;
    int second = 0;
    int first = 0;
    first = list.Add([&](int n) {
        seen.push_back("first " + std::to_string(n));
        list.Remove(first);
        list.Remove(second);
        for (int i = 0; i < 20; ++i) list.Add([&](int) { seen.push_back("added"); });
    });
    second = list.Add([&](int) { seen.push_back("second"); });
    list.Add([&](int) { throw std::runtime_error("listener failed"); });
    list.Add([&](int n) { seen.push_back("last " + std::to_string(n)); });

    list.Invoke(1);
    EXPECT_EQ(seen, (std::vector<std::string>{"first 1", "last 1"}));
    EXPECT_TRUE(Log::Contains(LogLevel::Exception, "listener failed"));
    EXPECT_EQ(list.size(), 22u);

    seen.clear();
    list.Invoke(2);
    EXPECT_EQ(seen.size(), 21u);
    EXPECT_EQ(seen.front(), "last 2");
}

}  // namespace
}  // namespace Vell
