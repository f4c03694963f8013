#pragma once
#include <iterator>
#include <type_traits>
#include <vector>

namespace Oru::Core::Extensions::DotNETCoreCompat {

template <class Seq, class Converter>
auto ConvertAll(const Seq& objects, Converter&& converter) {
    using R = std::decay_t<std::invoke_result_t<Converter&, decltype(*std::begin(objects))>>;
    std::vector<R> out;
    for (const auto& o : objects) out.push_back(converter(o));
    return out;
}

// Arrays are vectors here; kept for callers written against both names.
template <class Seq, class Converter>
auto ConvertAllToArray(const Seq& objects, Converter&& converter) {
    return ConvertAll(objects, std::forward<Converter>(converter));
}

}  // namespace Oru::Core::Extensions::DotNETCoreCompat
