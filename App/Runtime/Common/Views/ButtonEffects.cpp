/*
 * Gives buttons press feedback: a short scale tween on press and release, and a sound on release.
 * The two components don't depend on each other, so a button can carry either or both.
 */
#include "App/Runtime/Common/Views/ButtonEffects.h"

#include "App/Runtime/Common/Views/AudioPathHelper.h"
#include "Oru/Core/Audio/AudioManager.h"
#include "Oru/Core/UI/UIViewOf.h"
#include "Vell/Async/Tween.h"
#include "Vell/UI/ComponentRegistry.h"

namespace App::Runtime::Common {
namespace {

ORU_REGISTER_COMPONENT(ButtonEffect);
ORU_REGISTER_COMPONENT(ButtonAudioEffect);

constexpr float kPressDuration = 0.1f;

}  // namespace

void ButtonEffect::Start() {
    button = GetComponent<Vell::Button>();
}

void ButtonEffect::OnPointerDown(Vell::PointerEventData&) {
    TweenScale(1.0f, 0.95f);
}

void ButtonEffect::OnPointerUp(Vell::PointerEventData&) {
    // Both ends are 1, so release goes straight to full size rather than easing back.
    TweenScale(1.0f, 1.0f);
}

void ButtonEffect::TweenScale(float from, float to) {
    if (!button.IsAlive()) return;
    // The tween holds its own reference and tests it at each step, since the button may be
    // destroyed while it runs.
    const Vell::Ref<Vell::Button> target = button;
    Vell::Tween::FromTo<float>(from, to, kPressDuration, [target](float v) {
        if (!target.IsAlive()) return;
        const Vell::Ref<Vell::Transform> t = target->transform();
        const Vell::Vector3 s = t->localScale();
        // Only the signs of the old x and y survive: at v = 0.95, (-1, 1) becomes (-0.95, 0.95).
        t->localScale(Vell::Vector3(s.x < 0 ? -v : v, s.y < 0 ? -v : v, 0.0f));
    });
}

void ButtonAudioEffect::Start() {
    button = GetComponent<Vell::Button>();
}

void ButtonAudioEffect::OnPointerUp(Vell::PointerEventData&) {
    if (auto audio = Oru::Core::Audio::AudioManager::Instance(); audio.IsAlive())
        audio->PlayOneShot(AudioPathHelper::OnButtonClickFX, {}, Oru::Core::Audio::AudioLoadType::AA)
            .Forget();
}

}  // namespace App::Runtime::Common
