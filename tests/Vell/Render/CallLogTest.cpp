#include <gtest/gtest.h>

#include <string>
#include <vector>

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

// Once full, the ring turns round on its own storage: a long name may land on
// any slot, also one that only ever held short names.
TEST(CallLogTest, AFullRingHasRoomInEverySlotForTheLongestName) {
    CallLog log;
    for (std::size_t i = 0; i < CallLog::kCapacity; ++i) log.Record("Initialize");
    log.Record("SetData", LongName(1000));
    for (const RecordedCall& c : log.calls()) EXPECT_GE(c.name.capacity(), LongName(1000).size());

    std::vector<const char*> storage;
    for (const RecordedCall& c : log.calls()) storage.push_back(c.name.data());
    for (std::size_t i = 0; i < CallLog::kCapacity; ++i) log.Record("SetData", LongName(static_cast<int>(i)));
    // The slots turned round once: each is back in place, on the storage it had.
    for (std::size_t i = 0; i < storage.size(); ++i) EXPECT_EQ(log.calls()[i].name.data(), storage[i]);
}

// The ring's first pass, also after a clear, has room in every slot for a
// long address, so recording one there needs no storage of its own.
TEST(CallLogTest, EverySlotHasRoomForALongNameFromTheStart) {
    CallLog log;
    for (int pass = 0; pass < 2; ++pass) {
        for (std::size_t i = 0; i < CallLog::kCapacity / 2; ++i) log.Record("Initialize");
        for (const RecordedCall& c : log.calls()) EXPECT_GE(c.name.capacity(), CallLog::kNameRoom);
        log.Clear();
    }
}

}  // namespace
}  // namespace Vell
