#pragma once
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "Vell/Core/Object.h"

namespace Vell {

// A settings asset: a typed object whose fields come from a JSON file of the
// catalog. Each class registers itself by name; the loader builds only
// registered classes, never a type that outside data merely names.
class ScriptableAsset : public Object {
public:
    // Reads the fields present in the JSON; absent fields keep their defaults.
    // A field of the wrong kind throws, and the load fails naming the address.
    virtual void FromJson(const nlohmann::json& json) = 0;
};

class ScriptableAssetRegistry {
public:
    using Factory = std::function<Ref<ScriptableAsset>()>;
    static void Register(std::string className, Factory factory);
    template <class T>
    static void Register(std::string className) {
        Register(std::move(className), [] { return Ref<ScriptableAsset>(MakeRef<T>()); });
    }
    static bool Has(std::string_view className);
    // An empty handle for an unknown class.
    static Ref<ScriptableAsset> Create(std::string_view className);
};

}  // namespace Vell
