#pragma once
#include <fmt/format.h>
#include <google/protobuf/repeated_field.h>

#include <algorithm>
#include <cstdint>
#include <map>
#include <set>
#include <string_view>
#include <vector>

#include "App/Protobuf/App.pb.h"
#include "App/Runtime/Common/ReplyLists.h"
#include "Vell/Core/Log.h"

// The dungeons' replies are outside input: kept as sent, but a list is read
// up to a bound and a time is held inside the calendar.
namespace App::Runtime::Dungeons::ReplyChecks {

// 0001-01-02T00:00:00Z and 9999-12-30T00:00:00Z: the local zone's offset still
// stays inside the calendar.
inline constexpr std::int64_t kEarliestTime = -62'135'510'400;
inline constexpr std::int64_t kLatestTime = 253'402'041'600;

// A time past either end of the calendar is pinned to that end.
inline std::int64_t Time(std::int64_t t, std::string_view what) {
    if (t >= kEarliestTime && t <= kLatestTime) return t;
    const std::int64_t pinned = t < kEarliestTime ? kEarliestTime : kLatestTime;
    Vell::Log::Warning(fmt::format("{}: a time of {} s; pinned to {}", what, t, pinned));
    return pinned;
}

// The same for a list whose ids any value may be (a selection the battle
// preparation checks against its own tables): only bounded.
inline void Bounded(std::vector<std::int32_t>& to, const google::protobuf::RepeatedField<std::int32_t>& from,
                    std::string_view what) {
    const int n = Common::ReplyListLength(from.size());
    if (from.size() > n)
        Vell::Log::Warning(fmt::format("{}: a list of {}, the first {} read", what, from.size(), n));
    to.assign(from.begin(), from.begin() + n);
}

// One claimed fund row, added when new; a map that reached the list bound takes no new row.
inline void FundClaim(std::map<std::int32_t, std::int32_t>& states, std::int32_t rowId, std::int32_t mask,
                      std::string_view what) {
    const auto it = states.find(rowId);
    if (it != states.end()) {
        it->second = mask;
        return;
    }
    if (!Common::ReplyStoreHasRoom(states.size())) {
        Vell::Log::Warning(
            fmt::format("{}: {} growth-fund rows held; row {} not added", what, states.size(), rowId));
        return;
    }
    states.emplace(rowId, mask);
}

// Every fund row's mask, replacing what was kept; the first entry of a row wins.
inline void FundStates(std::map<std::int32_t, std::int32_t>& states,
                       const google::protobuf::RepeatedPtrField<::App::DictionaryKeyIntValueIntData>& from,
                       std::string_view what) {
    states.clear();
    const int n = Common::ReplyListLength(from.size());
    if (from.size() > n)
        Vell::Log::Warning(fmt::format("{}: {} growth-fund states, the first {} read", what, from.size(), n));
    for (int i = 0; i < n; ++i) states.try_emplace(from.Get(i).key(), from.Get(i).value());
}

}  // namespace App::Runtime::Dungeons::ReplyChecks
