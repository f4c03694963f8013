#pragma once
#include <string>

#include "Oru/Core/Interface/ISetting.h"
#include "Vell/Assets/ScriptableAsset.h"
#include "Vell/Core/Ref.h"

namespace Oru::App::Scenes {

// The scene flow's settings, the built-in resource "SceneSetting".
class SceneSetting : public Vell::ScriptableAsset, public Oru::Core::Interface::ISetting {
public:
    float splashDuration = 3.0f;
    std::string entrySceneAddressableName = "Playground";
    std::string transitionSceneAddressableName = "Transition";

    void FromJson(const nlohmann::json& json) override;

    // Loaded on first use and held for the process; empty when the resource
    // is missing.
    static Vell::Ref<SceneSetting> Instance();
};

}  // namespace Oru::App::Scenes
