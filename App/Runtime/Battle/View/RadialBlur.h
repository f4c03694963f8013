#pragma once
#include <vector>

#include "Vell/Render/ImageEffect.h"
#include "Vell/Render/Material.h"
#include "Vell/Render/Shader.h"

namespace App::Runtime::Battle::imageEffect {

// The battle camera's radial blur, on for a set time: every pixel is
// smeared toward the blur's centre (`blurX`, `blurY`, viewport units) by
// the blur radius, a fraction of its distance there.
class RadialBlur : public Vell::Cloneable<RadialBlur, Vell::ImageEffect> {
public:
    static inline RadialBlur* Instance = nullptr;

    Vell::Ref<Vell::Shader> shader = Vell::Shader::Register("ImageEffect/RadialBlur");
    Vell::Ref<Vell::Material> material;
    float blurRadious = 0.15f, blurX = 0.5f, blurY = 0.5f;
    // Seconds it stays on, and seconds it has been on.
    float lastTime = 0.0f, alreadyLastTime = 0.0f;

    void Awake() override;
    void Update() override;
    void OnDestroy() override;
    void OnRenderImage(Vell::ImagePixels& image) override;

    // On for `time` seconds from now.
    void changeLastTime(float time);
    void ClearRadialBluShow();

private:
    std::vector<unsigned char> source_;
};

}  // namespace App::Runtime::Battle::imageEffect
