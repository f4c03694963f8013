#include "Oru/Core/Extensions/TypeExtension.h"

#include <algorithm>

namespace Oru::Core::Extensions::TypeExtension {

namespace {

void CollectInterfaces(Type type, std::vector<Type>& out) {
    for (Type t = type; t != nullptr; t = t->baseType) {
        for (Type i : t->interfaces) {
            if (i == nullptr || std::find(out.begin(), out.end(), i) != out.end()) continue;
            out.push_back(i);
            CollectInterfaces(i, out);
        }
    }
}

}  // namespace

namespace Detail {

std::vector<const Attribute*> Markers(Type type) {
    std::vector<const Attribute*> out;
    for (Type t = type; t != nullptr; t = t->baseType)
        for (const TypeInfo::Marker& m : t->markers)
            if (t == type || m.inherited) out.push_back(m.attribute.get());
    return out;
}

std::vector<Type> AllTypes() {
    std::vector<Type> out;
    for (const ModuleInfo& m : TypeRegistry::Modules()) out.insert(out.end(), m.types.begin(), m.types.end());
    return out;
}

}  // namespace Detail

bool ImplementsInterface(Type type, Type interfaceType) {
    if (type == nullptr) throw Vell::ArgumentNullError::ForParameter("type");
    if (interfaceType == nullptr) throw Vell::ArgumentNullError::ForParameter("interfaceType");
    std::vector<Type> interfaces;
    CollectInterfaces(type, interfaces);
    for (Type i : interfaces) {
        if (interfaceType->isGenericDefinition ? i->genericDefinition == interfaceType : i == interfaceType)
            return true;
    }
    return false;
}

std::vector<Type> GetSubTypesInAssemblies(Type type) {
    std::vector<Type> out;
    for (Type t : Detail::AllTypes())
        if (t->IsSubclassOf(type)) out.push_back(t);
    return out;
}

Type GetType(std::string_view assemblyFullname, std::string_view typeFullname) {
    const auto& modules = TypeRegistry::Modules();
    const auto m = std::find_if(modules.begin(), modules.end(),
                                [&](const ModuleInfo& x) { return x.fullName == assemblyFullname; });
    if (m == modules.end()) throw Vell::InvalidOperationError("Sequence contains no matching element");
    for (Type t : m->types)
        if (t->fullName == typeFullname) return t;
    return nullptr;
}

bool IsSubclassOfGeneric(Type type, Type generic) {
    for (Type t = type; t != nullptr; t = t->baseType) {
        const Type current = t->genericDefinition != nullptr ? t->genericDefinition : t;
        if (current == generic) return true;
    }
    return false;
}

std::vector<Type> GetAllChildClasses(Type type, bool allowAbstract, bool ignoreObsolete) {
    const bool generic = type != nullptr && type->IsGenericType();
    std::vector<Type> out;
    for (Type t : Detail::AllTypes()) {
        const bool related = generic ? IsSubclassOfGeneric(t, type) : t->IsSubclassOf(type);
        if (!related || !t->isPublic) continue;
        if (!allowAbstract && t->isAbstract) continue;
        if (ignoreObsolete && GetAttribute<ObsoleteAttribute>(t) != nullptr) continue;
        out.push_back(t);
    }
    return out;
}

}  // namespace Oru::Core::Extensions::TypeExtension
