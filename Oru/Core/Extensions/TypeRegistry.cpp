/*
 * Holds the process-wide list of registered types and answers lookups by C++ type. Both public
 * ways of registering go through Add, which checks for duplicates, fills in the names and files
 * the record under its module; the builder then completes the returned record in place.
 */
#include "Oru/Core/Extensions/TypeRegistry.h"

#include <algorithm>
#include <deque>
#include <unordered_map>

namespace Oru::Core::Extensions {

namespace {

// Modules, the map and other records point straight at entries of types, so entries are added at
// the back and not removed.
struct Registry {
    std::deque<TypeInfo> types;  // stable addresses
    std::vector<ModuleInfo> modules;
    std::unordered_map<std::type_index, Type> byCppType;
};

Registry& Instance() {
    static Registry registry;
    return registry;
}

}  // namespace

bool TypeInfo::IsSubclassOf(Type other) const {
    if (other == nullptr) return false;
    for (Type t = baseType; t != nullptr; t = t->baseType)
        if (t == other) return true;
    return false;
}

TypeInfo& TypeRegistry::Add(std::string_view module, std::string_view fullName,
                            std::optional<std::type_index> cppType) {
    Registry& r = Instance();
    // Both duplicate tests come before anything is stored, so a throw leaves the registry as it
    // was.
    for (const TypeInfo& t : r.types)
        if (t.fullName == fullName && t.module == module)
            throw Vell::InvalidOperationError("The type '" + std::string(fullName) +
                                              "' is already registered.");
    if (cppType && r.byCppType.contains(*cppType))
        throw Vell::InvalidOperationError("The type '" + std::string(fullName) + "' is already registered.");
    TypeInfo& info = r.types.emplace_back();
    info.fullName = std::string(fullName);
    // The short name is what follows the last dot: 'A.B.Node' gives 'Node', and a name without a
    // dot is kept whole.
    const std::size_t dot = fullName.rfind('.');
    info.name = std::string(dot == std::string_view::npos ? fullName : fullName.substr(dot + 1));
    info.module = std::string(module);
    info.cppType = cppType;
    if (cppType) r.byCppType.emplace(*cppType, &info);
    auto m = std::find_if(r.modules.begin(), r.modules.end(),
                          [&](const ModuleInfo& x) { return x.fullName == module; });
    if (m == r.modules.end()) m = r.modules.insert(r.modules.end(), ModuleInfo{std::string(module), {}});
    m->types.push_back(&info);
    return info;
}

TypeInfo& TypeRegistry::RegisterGenericDefinition(std::string_view module, std::string_view fullName,
                                                  bool isInterface) {
    // Without a C++ type the definition gets no entry in the map, so Find cannot return it.
    TypeInfo& info = Add(module, fullName, std::nullopt);
    info.isGenericDefinition = true;
    info.isInterface = isInterface;
    info.isAbstract = isInterface;
    return info;
}

Type TypeRegistry::Find(std::type_index cppType) {
    const Registry& r = Instance();
    const auto it = r.byCppType.find(cppType);
    return it == r.byCppType.end() ? nullptr : it->second;
}

const std::vector<ModuleInfo>& TypeRegistry::Modules() {
    return Instance().modules;
}

}  // namespace Oru::Core::Extensions
