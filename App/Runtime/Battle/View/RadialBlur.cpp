/*
 * Averages pixels of the finished camera image toward a centre point while a timer runs.
 * changeLastTime starts the timer, Update counts it and switches the component on or off, and
 * OnRenderImage rewrites the image in place. The blur settings pass through the material, which is
 * read at the start of a render and refreshed at its end, so a changed field shows from the next
 * image on.
 */
#include "App/Runtime/Battle/View/RadialBlur.h"

#include <algorithm>
#include <cmath>

#include "Vell/Core/Engine.h"
#include "Vell/Core/Time.h"

namespace App::Runtime::Battle::imageEffect {

namespace {
constexpr int kSamples = 6;
}

void RadialBlur::Awake() {
    // The static makes the hook register once per process, on the first Awake; later instances
    // reuse it.
    static const bool resetHooked = (Vell::Engine::AddResetHook([] { Instance = nullptr; }), true);
    (void)resetHooked;
    Instance = this;
    if (shader.IsSet()) material = Vell::MakeRef<Vell::Material>(shader);
    if (material.IsSet()) material->SetFloat("_BlurRadius", blurRadious);
}

void RadialBlur::OnDestroy() {
    // A newer instance may have taken over in its own Awake, so Instance is cleared only while it
    // still points here.
    if (Instance == this) Instance = nullptr;
}

void RadialBlur::Update() {
    alreadyLastTime += Vell::Time::deltaTime;
    // The comparison is strict: with lastTime 0.5 the blur is still on at exactly 0.5 seconds and
    // goes off at the first Update past it.
    if (alreadyLastTime > lastTime) {
        enabled(false);
    } else if (alreadyLastTime >= 0.0f) {
        enabled(true);
    }
}

void RadialBlur::changeLastTime(float time) {
    lastTime = time;
    alreadyLastTime = 0.0f;
    enabled(true);
}

void RadialBlur::ClearRadialBluShow() {
    lastTime = 0.0f;
    alreadyLastTime = 0.0f;
    enabled(false);
}

void RadialBlur::OnRenderImage(Vell::ImagePixels& image) {
    if (material.IsSet() && image.data != nullptr && image.width > 0 && image.height > 0) {
        const float radius = material->GetFloat("_BlurRadius");
        const float cx = material->GetFloat("_BlurX") * static_cast<float>(image.width);
        // Rows run top first; the centre's y counts from the bottom.
        const float cy = (1.0f - material->GetFloat("_BlurY")) * static_cast<float>(image.height);
        // Samples must come from an untouched copy, since the rows are overwritten as the loop
        // runs and later pixels would otherwise blur already blurred ones. The pitch is the row
        // length in bytes.
        source_.assign(image.data, image.data + static_cast<std::size_t>(image.pitch) * image.height);
        for (int y = 0; y < image.height; ++y) {
            unsigned char* row = image.data + static_cast<std::size_t>(y) * image.pitch;
            for (int x = 0; x < image.width; ++x) {
                int sum[4] = {0, 0, 0, 0};
                for (int k = 0; k < kSamples; ++k) {
                    // Six steps from the pixel itself to five sixths of the radius. With radius
                    // 0.15, a pixel 200 away from the centre samples at distances 0, 5, 10, 15, 20
                    // and 25 toward it.
                    const float t = radius * static_cast<float>(k) / kSamples;
                    // Clamping keeps the sample inside the image even when the centre lies outside
                    // it.
                    const int sx =
                        std::clamp(static_cast<int>(std::lround(x + (cx - x) * t)), 0, image.width - 1);
                    const int sy =
                        std::clamp(static_cast<int>(std::lround(y + (cy - y) * t)), 0, image.height - 1);
                    const unsigned char* p =
                        source_.data() + static_cast<std::size_t>(sy) * image.pitch + sx * 4;
                    for (int c = 0; c < 4; ++c) sum[c] += p[c];
                }
                for (int c = 0; c < 4; ++c) row[x * 4 + c] = static_cast<unsigned char>(sum[c] / kSamples);
            }
        }
    }
    if (!material.IsSet()) return;
    material->SetFloat("_BlurRadius", blurRadious);
    material->SetFloat("_BlurX", blurX);
    material->SetFloat("_BlurY", blurY);
}

}  // namespace App::Runtime::Battle::imageEffect
