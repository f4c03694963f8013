#pragma once
#include <cstdint>
#include <limits>
#include <type_traits>

namespace cfg {

[[gnu::cold, gnu::noinline]] void LogEnumOutOfRange(std::int64_t value, const char* name);

// A value from outside (a reply) for an enum: one its integer cannot hold
// is logged and read as the enum's zero, its "none", rather than wrapping
// into another kind.
template <class E>
E EnumOrNone(std::int64_t value, const char* name) {
    using U = std::underlying_type_t<E>;
    if (value < std::int64_t{std::numeric_limits<U>::min()} ||
        value > std::int64_t{std::numeric_limits<U>::max()}) [[unlikely]] {
        LogEnumOutOfRange(value, name);
        return E{};
    }
    return static_cast<E>(value);
}

}  // namespace cfg
