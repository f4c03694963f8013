#pragma once
#include "Oru/Core/Interface/ISetting.h"
#include "Vell/Assets/ScriptableAsset.h"
#include "Vell/Core/Ref.h"
#include "Vell/Math/Color.h"
#include "Vell/Math/Vector2.h"

namespace Oru::Core::UI {

// The view manager's settings asset, read from the built-in resource "UISetting".
class UISetting : public Vell::ScriptableAsset, public Oru::Core::Interface::ISetting {
public:
    Vell::Vector2 referenceResolution{1080.0f, 2160.0f};
    float referencePixelsPerUnit = 100.0f;
    float referenceOrthographicSize = 10.8f;
    Vell::Color maskColor{0.0f, 0.0f, 0.0f, 0.7f};

    void FromJson(const nlohmann::json& json) override;

    // Loads the resource while none is alive; empty when it is missing.
    static Vell::Ref<UISetting> Instance();
};

}  // namespace Oru::Core::UI
