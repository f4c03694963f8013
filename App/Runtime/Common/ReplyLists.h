#pragma once
#include <fmt/format.h>

#include <algorithm>
#include <cstddef>

#include "Vell/Core/Log.h"

namespace App::Runtime::Common {

// The most entries any reply list is read for, and any store of a reply's
// entries holds: no design table comes near it, so a longer list is damaged
// and its rest is dropped rather than held.
inline constexpr int kReplyListLimit = 10'000;

// How many of a list's `size` entries are read; the one place that decides
// it, for a list whose excess was already logged.
inline int ReplyListLength(int size) {
    return std::min(size, kReplyListLimit);
}

// The same, logging `message` (given the list's size and the limit) when the
// list is cut.
inline int ReplyListLength(int size, fmt::format_string<int, int> message) {
    if (size > kReplyListLimit) {
        const int limit = kReplyListLimit;
        Vell::Log::Warning(
            fmt::vformat(static_cast<fmt::string_view>(message), fmt::make_format_args(size, limit)));
    }
    return ReplyListLength(size);
}

// Whether a store already holding `held` entries takes one more.
inline bool ReplyStoreHasRoom(std::size_t held) {
    return held < static_cast<std::size_t>(kReplyListLimit);
}

}  // namespace App::Runtime::Common
