/*
 * Guards for single values: swap a known bad value for a default, or throw when it turns up. The
 * guards compare with == and otherwise return a copy of the input, so they can sit inside an
 * expression. ValueText only serves the message of the two-argument ThrowIf.
 */
#pragma once
#include <exception>
#include <string>
#include <type_traits>
#include <typeinfo>

#include <fmt/format.h>

#include "Oru/Core/Extensions/EnumExtension.h"
#include "Vell/Core/Exception.h"

namespace Oru::Core::Extensions::GenericExtension {

namespace Detail {

template <class T>
std::string ValueText(const T& value) {
    // bool comes first because fmt would write it in lower case. Tabled enumerations give their
    // name, others their number, and a type that fmt can't format falls back to its
    // implementation-defined type name.
    if constexpr (std::is_same_v<T, bool>)
        return value ? "True" : "False";
    else if constexpr (TabledEnum<T>)
        return EnumUtil::ToString(value);
    else if constexpr (std::is_enum_v<T>)
        return std::to_string(static_cast<long long>(value));
    else if constexpr (fmt::is_formattable<T>::value)
        return fmt::format("{}", value);
    else
        return typeid(T).name();
}

}  // namespace Detail

// A NaN faultyValue never matches, as NaN compares unequal to itself.
template <class T>
T ReplaceIf(const T& value, const T& faultyValue, const T& defaultValue) {
    return value == faultyValue ? defaultValue : value;
}

template <class T>
T ThrowIf(const T& value, const T& faultyValue) {
    if (value == faultyValue)
        throw Vell::InvalidOperationError("Value " + Detail::ValueText(value) + " was faulty.");
    return value;
}

// Throws a copy of onCatch with its static type E, so an error passed through a base reference
// arrives as that base.
template <class T, class E>
requires std::is_base_of_v<std::exception, E> T ThrowIf(const T& value, const T& faultyValue,
                                                        const E& onCatch) {
    if (value == faultyValue) throw onCatch;
    return value;
}

}  // namespace Oru::Core::Extensions::GenericExtension
