/*
 * Reads the scene flow's settings from JSON and keeps one shared instance. Registration in a
 * static initialiser ties the type to the resource name; Instance loads by that name and stores
 * the reference in Held, which an engine reset empties.
 */
#include "Oru/App/Scenes/SceneSetting.h"

#include "Vell/Assets/Resources.h"
#include "Vell/Core/Engine.h"
#include "Vell/Core/Exception.h"

namespace Oru::App::Scenes {
namespace {

Vell::Ref<SceneSetting>& Held() {
    static Vell::Ref<SceneSetting> instance = [] {
        // Added once, on the static's first use; after a reset the next Instance call loads again.
        Vell::Engine::AddResetHook([] { Held().Reset(); });
        return Vell::Ref<SceneSetting>{};
    }();
    return instance;
}

[[maybe_unused]] const bool registered =
    (Vell::ScriptableAssetRegistry::Register<SceneSetting>("SceneSetting"), true);

}  // namespace

void SceneSetting::FromJson(const nlohmann::json& json) {
    if (!json.is_object()) throw Vell::FormatError("SceneSetting is not a JSON object");
    // Values are gathered in locals and assigned at the end, so an exception leaves the fields
    // unchanged. An absent key keeps the current value, while null is refused as the wrong kind.
    float duration = splashDuration;
    std::string entry = entrySceneAddressableName;
    std::string transition = transitionSceneAddressableName;
    if (auto it = json.find("splashDuration"); it != json.end()) {
        if (!it->is_number())
            throw Vell::FormatError("SceneSetting field \"splashDuration\" has a value of the wrong kind");
        duration = it->get<float>();
    }
    auto text = [&json](const char* name, std::string& out) {
        auto it = json.find(name);
        if (it == json.end()) return;
        if (!it->is_string())
            throw Vell::FormatError(std::string("SceneSetting field \"") + name +
                                    "\" has a value of the wrong kind");
        out = it->get<std::string>();
    };
    text("entrySceneAddressableName", entry);
    text("transitionSceneAddressableName", transition);
    splashDuration = duration;
    entrySceneAddressableName = std::move(entry);
    transitionSceneAddressableName = std::move(transition);
}

Vell::Ref<SceneSetting> SceneSetting::Instance() {
    Vell::Ref<SceneSetting>& held = Held();
    // A load that yields nothing is not remembered, so the next call tries again.
    if (!held.IsSet()) held = Vell::Resources::Load<SceneSetting>("SceneSetting");
    return held;
}

}  // namespace Oru::App::Scenes
