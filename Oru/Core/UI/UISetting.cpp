#include "Oru/Core/UI/UISetting.h"

#include "Vell/Assets/Resources.h"
#include "Vell/Core/Engine.h"
#include "Vell/UI/ComponentRegistry.h"

namespace Oru::Core::UI {
namespace {

Vell::Ref<UISetting>& Stored() {
    static Vell::Ref<UISetting> instance = [] {
        Vell::Engine::AddResetHook([] { Stored().Reset(); });
        return Vell::Ref<UISetting>{};
    }();
    return instance;
}

template <class V>
void Read(const nlohmann::json& json, const char* name, V& value) {
    auto it = json.find(name);
    if (it == json.end()) return;
    if (!Vell::JsonField<V>::Read(*it, value))
        throw Vell::FormatError(std::string("UISetting field \"") + name +
                                "\" has a value of the wrong kind");
}

[[maybe_unused]] const bool registered =
    (Vell::ScriptableAssetRegistry::Register<UISetting>("UISetting"), true);

}  // namespace

void UISetting::FromJson(const nlohmann::json& json) {
    Read(json, "referenceResolution", referenceResolution);
    Read(json, "referencePixelsPerUnit", referencePixelsPerUnit);
    Read(json, "referenceOrthographicSize", referenceOrthographicSize);
    Read(json, "maskColor", maskColor);
}

Vell::Ref<UISetting> UISetting::Instance() {
    Vell::Ref<UISetting>& s = Stored();
    if (!s.IsAlive()) s = Vell::Resources::Load<UISetting>("UISetting");
    return s;
}

}  // namespace Oru::Core::UI
