#pragma once
#include <memory>
#include <optional>
#include <type_traits>

#include "Vell/Core/Ref.h"

namespace Oru::Core::Extensions::CollectionDetail {

// Whether an element is an empty reference. Values are never null, and a
// destroyed engine object is still a set reference.
template <class T>
bool IsNullElement(const T& value) {
    if constexpr (std::is_pointer_v<T>)
        return value == nullptr;
    else
        return false;
}
template <class T>
bool IsNullElement(const std::shared_ptr<T>& value) {
    return value == nullptr;
}
template <class T>
bool IsNullElement(const std::unique_ptr<T>& value) {
    return value == nullptr;
}
template <class T>
bool IsNullElement(const Vell::Ref<T>& value) {
    return !value.IsSet();
}
template <class T>
bool IsNullElement(const std::optional<T>& value) {
    return !value.has_value();
}

}  // namespace Oru::Core::Extensions::CollectionDetail
