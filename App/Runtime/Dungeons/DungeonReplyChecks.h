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

// The dungeons' replies are outside input: what no design row or calendar
// stands behind is logged and left out, never kept or thrown on.
namespace App::Runtime::Dungeons::ReplyChecks {

// 9999-12-30T00:00:00Z: the local zone's offset still stays inside the calendar.
inline constexpr std::int64_t kLatestTime = 253'402'041'600;

// A time no calendar holds is none (0): a day mark then asks for the new day
// rather than never.
inline std::int64_t Time(std::int64_t t, std::string_view what) {
    if (t >= 0 && t <= kLatestTime) return t;
    Vell::Log::Warning(fmt::format("{}: a time of {} s; taken as 0", what, t));
    return 0;
}

template <class T>
T Count(T n, std::string_view what) {
    if (n >= 0) return n;
    Vell::Log::Warning(fmt::format("{}: {}; taken as 0", what, n));
    return 0;
}

// A claim mask keeps the bits of its tracks only.
inline std::int32_t Mask(std::int32_t mask, int tracks, std::string_view what) {
    if (tracks >= 32) return mask;
    const std::int32_t kept = mask & static_cast<std::int32_t>((1u << tracks) - 1u);
    if (kept != mask)
        Vell::Log::Warning(fmt::format("{}: a mask of {:#x} has bits past its {} tracks; {:#x} kept", what,
                                       static_cast<std::uint32_t>(mask), tracks, kept));
    return kept;
}

// An id a design row stands behind, or 0 (none).
template <class Known>
std::int32_t Id(std::int32_t id, Known known, std::string_view what) {
    if (id == 0 || known(id)) return id;
    Vell::Log::Warning(fmt::format("{}: {} names no row; taken as none", what, id));
    return 0;
}

// The list's first kReplyListLimit ids that a design row stands behind, each
// once, in the order sent.
template <class Known>
void Ids(std::vector<std::int32_t>& to, const google::protobuf::RepeatedField<std::int32_t>& from,
         Known known, std::string_view what) {
    to.clear();
    const int n = Common::ReplyListLength(from.size());
    std::set<std::int32_t> seen;
    int refused = 0;
    for (int i = 0; i < n; ++i) {
        const std::int32_t id = from.Get(i);
        if (!known(id) || !seen.insert(id).second) {
            ++refused;
            continue;
        }
        to.push_back(id);
    }
    if (from.size() > n)
        Vell::Log::Warning(fmt::format("{}: a list of {}, the first {} read", what, from.size(), n));
    if (refused > 0)
        Vell::Log::Warning(fmt::format("{}: {} unknown or repeated ids left out", what, refused));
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

// A growth-fund row's claim mask: bit 0 the free reward, bit 1 the paid one.
inline std::int32_t FundMask(std::int32_t mask, std::string_view what) {
    return Mask(mask, 2, what);
}

// One claimed fund row, kept only when the table has the row.
template <class Known>
void FundClaim(std::map<std::int32_t, std::int32_t>& states, std::int32_t rowId, std::int32_t mask,
               Known known, std::string_view what) {
    if (!known(rowId)) {
        Vell::Log::Warning(
            fmt::format("{}: a claim of fund row {}, which the table lacks; ignored", what, rowId));
        return;
    }
    states[rowId] = FundMask(mask, what);
}

// Every fund row's mask, replacing what was kept: rows the table lacks and
// repeats (the first entry of a row wins) are left out.
template <class Known>
void FundStates(std::map<std::int32_t, std::int32_t>& states,
                const google::protobuf::RepeatedPtrField<::App::DictionaryKeyIntValueIntData>& from,
                Known known, std::string_view what) {
    states.clear();
    const int n = Common::ReplyListLength(from.size());
    if (from.size() > n)
        Vell::Log::Warning(fmt::format("{}: {} growth-fund states, the first {} read", what, from.size(), n));
    int refused = 0;
    for (int i = 0; i < n; ++i) {
        const ::App::DictionaryKeyIntValueIntData& d = from.Get(i);
        if (!known(d.key()) || states.contains(d.key())) {
            ++refused;
            continue;
        }
        states.emplace(d.key(), FundMask(d.value(), what));
    }
    if (refused > 0)
        Vell::Log::Warning(fmt::format(
            "{}: {} growth-fund states for rows the table lacks, or repeated; left out", what, refused));
}

}  // namespace App::Runtime::Dungeons::ReplyChecks
