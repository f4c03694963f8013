#pragma once
#include "Vell/Core/Component.h"
#include "Vell/UI/Text.h"

namespace Oru::Components::Common {

// Keeps its object alive across scene loads.
class DontDestroy : public Vell::Cloneable<DontDestroy> {
protected:
    void Awake() override;
};

// Frame time and rate in a text on the screen.
class FPSDisplay : public Vell::Cloneable<FPSDisplay> {
public:
    FPSDisplay() = default;
    FPSDisplay(const FPSDisplay&) = default;
    bool setTargetFPSTo60 = true;
    Vell::Ref<Vell::UI::Text> _text;
    float _deltaTime = 0.0f;

protected:
    void Start() override;
    void Update() override;
    void Remap(const Vell::RefRemap& remap) override { remap(_text); }
};

}  // namespace Oru::Components::Common
