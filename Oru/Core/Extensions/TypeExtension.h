#pragma once
#include <string_view>
#include <vector>

#include "Oru/Core/Extensions/TypeRegistry.h"

namespace Oru::Core::Extensions::TypeExtension {

namespace Detail {
// The markers on a type, its inherited ones included (nearest type first).
std::vector<const Attribute*> Markers(Type type);
std::vector<Type> AllTypes();
}  // namespace Detail

// Interfaces of the type and its bases (and theirs); an open generic
// definition matches any of its constructed forms.
bool ImplementsInterface(Type type, Type interfaceType);

template <class A>
const A* GetAttribute(Type type) {
    for (const Attribute* a : Detail::Markers(type))
        if (const auto* found = dynamic_cast<const A*>(a)) return found;
    return nullptr;
}

std::vector<Type> GetSubTypesInAssemblies(Type type);

template <class A>
std::vector<Type> GetSubTypesWithClassAttributeInAssemblies(Type type) {
    std::vector<Type> out;
    for (Type t : GetSubTypesInAssemblies(type))
        if (GetAttribute<A>(t) != nullptr) out.push_back(t);
    return out;
}

template <class A>
std::vector<Type> GetTypesWithClassAttributeInAssemblies() {
    std::vector<Type> out;
    for (Type t : Detail::AllTypes())
        if (GetAttribute<A>(t) != nullptr) out.push_back(t);
    return out;
}

template <class A>
std::vector<Type> GetTypesWithClassAttribute(const ModuleInfo& assembly) {
    std::vector<Type> out;
    for (Type t : assembly.types)
        if (GetAttribute<A>(t) != nullptr) out.push_back(t);
    return out;
}

// Null when the module has no such type; a module that is not registered is
// an error, so a stored name can never make the program build an unknown type.
Type GetType(std::string_view assemblyFullname, std::string_view typeFullname);

bool IsSubclassOfGeneric(Type type, Type generic);

std::vector<Type> GetAllChildClasses(Type type, bool allowAbstract = false, bool ignoreObsolete = true);

}  // namespace Oru::Core::Extensions::TypeExtension
