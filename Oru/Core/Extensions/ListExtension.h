#pragma once
#include <utility>

namespace Oru::Core::Extensions::ListExtension {

// The last element removed, or the default value when the list is empty.
template <class List>
typename List::value_type Pop(List& list) {
    if (list.empty()) return typename List::value_type{};
    auto last = std::move(list.back());
    list.pop_back();
    return last;
}

}  // namespace Oru::Core::Extensions::ListExtension
