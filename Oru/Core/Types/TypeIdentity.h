#pragma once
#include <string>
#include <typeinfo>

namespace Oru::Core {

// One address per type: a cheaper map key than std::type_index, whose hash
// walks the mangled name on every lookup.
template <class T>
const void* TypeKey() noexcept {
    static const char tag = 0;
    return &tag;
}

// The type's name with its namespaces, dot-separated as the framework names
// types ("Oru.Core.Manager.UpdateManager").
std::string FullTypeName(const std::type_info& type);
// The name without namespaces ("UpdateManager"); template arguments are kept.
std::string ShortTypeName(const std::type_info& type);

template <class T>
std::string FullTypeName() {
    return FullTypeName(typeid(T));
}
template <class T>
std::string ShortTypeName() {
    return ShortTypeName(typeid(T));
}

}  // namespace Oru::Core
