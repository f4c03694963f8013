#pragma once
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <limits>
#include <string>
#include <vector>

namespace Oru::Test {

// One way a reply can be wrong. Each apply path builds its own message from
// it: `count` goes into every count, balance or counter the message carries,
// `time` into every time, `entries` records are listed, each `copies` times,
// and with `unknownId` their ids are ones the design data lacks.
struct BadReply {
    const char* name;
    std::int64_t count = 1;
    std::int64_t time = 1'700'000'000;
    bool unknownId = false;
    int copies = 1;
    int entries = 1;
};

// A case's count as a 32-bit field carries it: clamped, as the sender would.
inline std::int32_t Narrow(std::int64_t v) {
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(v, std::numeric_limits<std::int32_t>::min(),
                                                              std::numeric_limits<std::int32_t>::max()));
}

inline const std::vector<BadReply>& BadReplies() {
    static const std::vector<BadReply> cases = {
        {.name = "a negative count", .count = -5},
        {.name = "the most negative count", .count = std::numeric_limits<std::int64_t>::min()},
        {.name = "a count past 32 bits", .count = std::int64_t{1} << 40},
        {.name = "a time past the calendar", .time = std::numeric_limits<std::int64_t>::max()},
        {.name = "a time before the calendar", .time = -100'000'000'000'000},
        {.name = "a negative time", .time = -1},
        {.name = "ids the design data lacks", .unknownId = true, .entries = 3},
        {.name = "every id twice", .copies = 2, .entries = 3},
        {.name = "100,000 entries", .entries = 100'000},
    };
    return cases;
}

// An id the design data of no table has.
constexpr std::int32_t kUnknownId = 987'654'000;

// One reply apply path as the table drives it. `apply` builds the reply for a
// case and applies it; `check` returns what the path got wrong (a value not
// kept as sent, an id kept that its rule drops, an unbounded list), empty when
// sound. `reset`, when given, brings the path back between cases. A later
// feature adds its apply paths as more of these.
struct ApplyPath {
    std::string name;
    std::function<void(const BadReply&)> apply;
    std::function<std::string(const BadReply&)> check;
    std::function<void()> reset;
};

inline void ExpectBadRepliesBounded(const std::vector<ApplyPath>& paths) {
    for (const ApplyPath& path : paths)
        for (const BadReply& c : BadReplies()) {
            SCOPED_TRACE(path.name + ", " + c.name);
            if (path.reset) path.reset();
            try {
                path.apply(c);
            } catch (const std::exception& e) {
                ADD_FAILURE() << "threw: " << e.what();
                continue;
            }
            EXPECT_EQ(path.check(c), "");
        }
}

}  // namespace Oru::Test
