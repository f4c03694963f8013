/*
 * Reads clip details and playback progress from a linked audio source. The getters check that the
 * source is alive and, where they need a clip, that one is set, returning an empty string or zero
 * otherwise, so they can be called after the source has gone.
 */
#pragma once
#include <functional>
#include <limits>
#include <string>

#include "Vell/Core/Component.h"
#include "Vell/Platform/Audio/AudioClip.h"
#include "Vell/Platform/Audio/AudioSource.h"

namespace Oru::Core::Audio {

// The record on each pooled effect object.
class SoundEffect : public Vell::Cloneable<SoundEffect> {
public:
    SoundEffect() = default;
    SoundEffect(const SoundEffect&) = default;

    std::string Name() const {
        return _audioSource.IsAlive() && _audioSource->clip.IsSet() ? _audioSource->clip->name()
                                                                    : std::string();
    }
    float Length() const {
        return _audioSource.IsAlive() && _audioSource->clip.IsSet() ? _audioSource->clip->length() : 0.0f;
    }
    float PlaybackPosition() const { return _audioSource.IsAlive() ? _audioSource->time() : 0.0f; }
    // Needs a nonzero _duration, which starts at 0; 1.5 out of 6 gives 0.25.
    float NormalizedTime() const { return _time / _duration; }

    Vell::Ref<Vell::AudioSource> _audioSource;
    float _originalVolume = 1.0f;
    float _duration = 0.0f;
    float _time = 0.0f;
    bool _singleton = false;
    std::function<void()> _callback;
};

}  // namespace Oru::Core::Audio
