/*
 * Maps class names to factories, so that an asset can be built from a name.
 */
#include "Vell/Assets/ScriptableAsset.h"

#include <map>

namespace Vell {
namespace {
// A function-local static is built on first use, so registering during static initialisation of
// another source file works.
std::map<std::string, ScriptableAssetRegistry::Factory, std::less<>>& Factories() {
    static std::map<std::string, ScriptableAssetRegistry::Factory, std::less<>> f;
    return f;
}
}  // namespace

void ScriptableAssetRegistry::Register(std::string className, Factory factory) {
    // Registering a name again replaces its factory.
    Factories()[std::move(className)] = std::move(factory);
}

bool ScriptableAssetRegistry::Has(std::string_view className) {
    return Factories().contains(className);
}

Ref<ScriptableAsset> ScriptableAssetRegistry::Create(std::string_view className) {
    auto it = Factories().find(className);
    return it == Factories().end() ? Ref<ScriptableAsset>{} : it->second();
}

}  // namespace Vell
