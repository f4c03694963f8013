#include "Oru/Core/Extensions/SystemObjectExtension.h"

namespace Oru::Core::Extensions::SystemObjectExtension::Detail {

const MemberInfo* FindMember(Type type, std::string_view name, bool field, void*& object) {
    for (Type t = type; t != nullptr; t = t->baseType) {
        for (const MemberInfo& m : field ? t->fields : t->properties)
            if (m.name == name) return &m;
        if (!t->toBase) break;
        object = t->toBase(object);
    }
    return nullptr;
}

}  // namespace Oru::Core::Extensions::SystemObjectExtension::Detail
