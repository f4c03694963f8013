/*
 * Turns type_info names into readable ones: both public functions demangle first, then one changes
 * "::" to dots and the other cuts off the leading namespaces.
 */
#include "Oru/Core/Types/TypeIdentity.h"

#include <cxxabi.h>

#include <cstdlib>

namespace Oru::Core {

namespace {

std::string Demangled(const std::type_info& type) {
    int status = 0;
    char* demangled = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    // Falls back to the raw name on failure. The text is copied before the buffer is released;
    // __cxa_demangle allocates with malloc, hence free, which accepts null.
    std::string name = status == 0 && demangled ? demangled : type.name();
    std::free(demangled);
    return name;
}

}  // namespace

std::string FullTypeName(const std::type_info& type) {
    const std::string name = Demangled(type);
    std::string out;
    out.reserve(name.size());
    for (std::size_t i = 0; i < name.size(); ++i) {
        if (name[i] == ':' && i + 1 < name.size() && name[i + 1] == ':') {
            out += '.';
            ++i;
        } else {
            out += name[i];
        }
    }
    return out;
}

std::string ShortTypeName(const std::type_info& type) {
    const std::string name = Demangled(type);
    // The last "::" outside template brackets ends the namespaces.
    std::size_t start = 0;
    // For "A::Box<B::C>" the inner "::" is at depth 1 and skipped, so start is 3 and "Box<B::C>"
    // remains.
    int depth = 0;
    for (std::size_t i = 0; i + 1 < name.size(); ++i) {
        if (name[i] == '<') ++depth;
        if (name[i] == '>') --depth;
        if (depth == 0 && name[i] == ':' && name[i + 1] == ':') start = i + 2;
    }
    return name.substr(start);
}

}  // namespace Oru::Core
