/*
 * Gives enumerations what reflection would otherwise supply: sorted values, names, stepping to a
 * neighbour, conversion to the underlying number and a count of set bits. Names and order rest on
 * a specialised EnumTable, and the TabledEnum concept turns a call without one into a compile
 * error. GetValues and ToString read that table; Next, Previous and GetInspectorName build on
 * those two. The numeric conversions and the flag count need only an enumeration type, so they
 * work without a table. Nothing is cached: Next and Previous build and sort a fresh vector on each
 * call.
 */
#pragma once
#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "Vell/Core/Exception.h"
#include "Vell/Lang/ArithmeticErrors.h"

namespace Oru::Core::Extensions {

// One member of an enumeration as code declares it; there is no run-time
// reflection, so each enumeration that these helpers serve lists its members.
template <class E>
struct EnumMember {
    std::string_view name;
    E value;
    // The inspector's display name, when the member has one.
    std::string_view displayName = {};
};

// Specialise with `static constexpr std::array<EnumMember<E>, N> members`, in
// declaration order.
template <class E>
struct EnumTable;

template <class E>
concept TabledEnum = std::is_enum_v<E> && requires {
    EnumTable<E>::members;
};

namespace EnumDetail {

template <class E>
using Underlying = std::underlying_type_t<E>;

// Sort key for GetValues. A negative member becomes a large number: -1 over a 32-bit type turns
// into 4294967295.
template <class E>
std::make_unsigned_t<Underlying<E>> AsUnsigned(E e) {
    return static_cast<std::make_unsigned_t<Underlying<E>>>(static_cast<Underlying<E>>(e));
}

template <class E>
std::string Decimal(E e) {
    if constexpr (std::is_signed_v<Underlying<E>>)
        return std::to_string(static_cast<long long>(e));
    else
        return std::to_string(static_cast<unsigned long long>(e));
}

}  // namespace EnumDetail

namespace EnumUtil {

// One value per member, ascending as unsigned numbers.
template <TabledEnum E>
std::vector<E> GetValues() {
    // Next and Previous take front() or back() of the result, which needs at least one value.
    static_assert(EnumTable<E>::members.size() > 0, "an enumeration table lists at least one member");
    std::vector<E> values;
    values.reserve(EnumTable<E>::members.size());
    for (const auto& m : EnumTable<E>::members) values.push_back(m.value);
    // Members -1, 0 and 1 come out as 0, 1, -1, so stepping on from 1 gives -1 and then 0.
    std::stable_sort(values.begin(), values.end(),
                     [](E a, E b) { return EnumDetail::AsUnsigned(a) < EnumDetail::AsUnsigned(b); });
    return values;
}

// The member's name (the first declared of those sharing the value), or the
// number in decimal.
template <TabledEnum E>
std::string ToString(E value) {
    for (const auto& m : EnumTable<E>::members)
        if (m.value == value) return std::string(m.name);
    return EnumDetail::Decimal(value);
}

}  // namespace EnumUtil

namespace EnumExtension {

template <TabledEnum E>
E Next(E enumValue) {
    const std::vector<E> values = EnumUtil::GetValues<E>();
    const auto it = std::find(values.begin(), values.end(), enumValue);
    // An undeclared value starts at the lowest member; a declared one takes the following index,
    // which wraps to the front once it passes the end.
    const std::size_t next = it == values.end() ? 0 : static_cast<std::size_t>(it - values.begin()) + 1;
    return next < values.size() ? values[next] : values.front();
}

template <TabledEnum E>
E Previous(E enumValue) {
    const std::vector<E> values = EnumUtil::GetValues<E>();
    const auto it = std::find(values.begin(), values.end(), enumValue);
    // The lowest member and an undeclared value both lead to the highest member. The test also
    // keeps `it - 1` from stepping before the start.
    if (it == values.end() || it == values.begin()) return values.back();
    return *(it - 1);
}

template <class E>
requires std::is_enum_v<E> std::int32_t ToInt(E enumValue) {
    // The test is on the type, not the number: an enumeration over uint8_t throws here even for
    // the value 1. The branch is chosen at compile time, but the error appears only when the call
    // runs.
    if constexpr (!std::is_same_v<EnumDetail::Underlying<E>, std::int32_t>)
        throw Vell::ArgumentError("Underlying type of enum value isn't int.");
    else
        return static_cast<std::int32_t>(enumValue);
}

template <class E>
requires std::is_enum_v<E> std::uint8_t ToByte(E enumValue) {
    if constexpr (!std::is_same_v<EnumDetail::Underlying<E>, std::uint8_t>)
        throw Vell::ArgumentError("Underlying type of enum value isn't byte.");
    else
        return static_cast<std::uint8_t>(enumValue);
}

template <class E>
requires std::is_enum_v<E>
char16_t ToChar(E enumValue) {
    // char16_t is a type of its own, so an enumeration over uint16_t throws although the width is
    // the same.
    if constexpr (!std::is_same_v<EnumDetail::Underlying<E>, char16_t>)
        throw Vell::ArgumentError("Underlying type of enum value isn't char.");
    else
        return static_cast<char16_t>(enumValue);
}

template <TabledEnum E>
std::string GetInspectorName(E enumValue) {
    // The lookup goes by name, so members sharing a value all resolve to the first declared one,
    // and only that one's display name counts. An undeclared value becomes a decimal text,
    // normally matches no name and ends in the throw below.
    const std::string text = EnumUtil::ToString(enumValue);
    for (const auto& m : EnumTable<E>::members) {
        if (m.name != text) continue;
        if (!m.displayName.empty()) return std::string(m.displayName);
        break;
    }
    throw Vell::InvalidOperationError("No attributes where found on the enum value " + text + ".");
}

template <class E>
requires std::is_enum_v<E>
int GetNumberOfSetFlags(E self) {
    using U = EnumDetail::Underlying<E>;
    const auto raw = static_cast<U>(self);
    // The value has to fit a signed 32-bit integer. For an unsigned type this refuses the top bit:
    // 0x80000000 throws, while 0x7FFFFFFF gives 31.
    if constexpr (std::is_signed_v<U>) {
        if (static_cast<long long>(raw) < INT32_MIN || static_cast<long long>(raw) > INT32_MAX)
            throw Vell::Lang::OverflowError("Value was either too large or too small for an Int32.");
    } else {
        if (static_cast<unsigned long long>(raw) > static_cast<unsigned long long>(INT32_MAX))
            throw Vell::Lang::OverflowError("Value was either too large or too small for an Int32.");
    }
    // Narrow negative values are sign-extended before counting, so -1 over an 8-bit type gives 32
    // rather than 8. The value 5 gives 2.
    return std::popcount(static_cast<std::uint32_t>(static_cast<std::int32_t>(raw)));
}

}  // namespace EnumExtension

}  // namespace Oru::Core::Extensions
