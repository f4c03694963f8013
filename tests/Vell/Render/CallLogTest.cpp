#include <gtest/gtest.h>

#include <string>

#include "Vell/Render/CallLog.h"

namespace Vell {
namespace {

std::string LongName(int i) {
    return "Animations/Heroes/hero_skill_" + std::to_string(i);
}

// Past its capacity the log keeps the latest calls oldest first, each with
// every field of its own record, not of the slot it took over.
TEST(CallLogTest, AFullLogDropsTheOldestAndKeepsTheOrder) {
    CallLog log;
    constexpr int kOver = 3;
    const int total = static_cast<int>(CallLog::kCapacity) + kOver;
    for (int i = 0; i < total; ++i)
        log.Record(i % 2 == 0 ? "SetData" : "SetAnimation", LongName(i), i, static_cast<float>(i),
                   i % 2 == 0);

    ASSERT_EQ(log.calls().size(), CallLog::kCapacity);
    EXPECT_EQ(log.calls().front(), (RecordedCall{"SetAnimation", LongName(kOver), kOver, kOver, false}));
    EXPECT_EQ(log.calls()[1].name, LongName(kOver + 1));
    EXPECT_EQ(log.calls().back(),
              (RecordedCall{"SetData", LongName(total - 1), total - 1, static_cast<float>(total - 1), true}));
    ASSERT_NE(log.Last("SetAnimation"), nullptr);
    EXPECT_EQ(log.Last("SetAnimation")->index, total - 2);

    // A short name in a slot that held a long one is that name alone.
    log.Record("Initialize");
    EXPECT_EQ(log.calls().back(), (RecordedCall{"Initialize", "", 0, 0.0f, false}));
    EXPECT_EQ(log.calls().front().name, LongName(kOver + 1));
}

}  // namespace
}  // namespace Vell
