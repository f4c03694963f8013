#pragma once
#include "Vell/Core/Component.h"
#include "Vell/Math/Vector2.h"

namespace Vell {

// Sets its canvas's scale factor from the screen size.
class CanvasScaler : public Cloneable<CanvasScaler> {
public:
    enum class ScaleMode { ConstantPixelSize = 0, ScaleWithScreenSize = 1 };
    enum class ScreenMatchMode { MatchWidthOrHeight = 0, Expand = 1, Shrink = 2 };

    CanvasScaler() = default;
    CanvasScaler(const CanvasScaler& other) = default;

    ScaleMode uiScaleMode = ScaleMode::ConstantPixelSize;
    float scaleFactor = 1.0f;
    Vector2 referenceResolution{800.0f, 600.0f};
    ScreenMatchMode screenMatchMode = ScreenMatchMode::MatchWidthOrHeight;
    float matchWidthOrHeight = 0.0f;
    float referencePixelsPerUnit = 100.0f;

    // The factor for a screen of that size.
    float ComputeScaleFactor(Vector2 screenSize) const;
    // Applies it to the canvas now (the engine does so every update).
    void Handle();

protected:
    void OnEnable() override { Handle(); }
    void Update() override { Handle(); }
};

}  // namespace Vell
