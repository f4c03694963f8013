#pragma once
#include <any>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>

namespace App::Runtime::Common {

// Types made by name from an explicit table: outside data can only pick one
// of the types the code put there.
class TypeHelper {
public:
    struct Type {
        std::type_index id = typeid(void);
        // A fresh instance, as a shared pointer to the base it was listed under.
        std::function<std::any()> make;
    };
    using TypeMap = std::map<std::string, Type, std::less<>>;

    // TConcrete listed as a TBase; MakeType<TBase> builds it.
    template <class TConcrete, class TBase>
    static Type Of() {
        return {typeid(TConcrete),
                [] { return std::any(std::shared_ptr<TBase>(std::make_shared<TConcrete>())); }};
    }

    // Null when the map is absent, the name blank or not listed.
    static const Type* GetTypeByName(const TypeMap* map, std::string_view name) {
        if (!map || name.find_first_not_of(" \t\n\v\f\r") == std::string_view::npos) return nullptr;
        const auto it = map->find(name);
        return it == map->end() ? nullptr : &it->second;
    }

    // Null when no type is found, or the one found is not listed as a T.
    template <class T>
    static std::shared_ptr<T> MakeType(const TypeMap* map, std::string_view name) {
        const Type* type = GetTypeByName(map, name);
        if (!type || !type->make) return nullptr;
        std::any made = type->make();
        if (auto* p = std::any_cast<std::shared_ptr<T>>(&made)) return *p;
        return nullptr;
    }
};

}  // namespace App::Runtime::Common
