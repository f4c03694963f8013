/*
 * Tracks whether a source is playing, paused and how far along it is, and reports each change to
 * the process's current output. The clock here, advanced in Update, decides when a clip ends; the
 * output is told and not asked. State is changed before the output is called, so the output sees
 * the source's new state.
 */
#include "Vell/Platform/Audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "Vell/Core/Engine.h"
#include "Vell/Core/Time.h"

namespace Vell {
namespace {

class SilentOutput final : public IAudioOutput {
public:
    void Play(AudioSource&) override {}
    void Stop(AudioSource&) override {}
    void SetPaused(AudioSource&, bool) override {}
    void Changed(AudioSource&) override {}
    void PlayOneShot(AudioSource&, const Ref<AudioClip>&, float) override {}
};

// Returns the pointer by reference so SetOutput can assign through it. The first call also
// registers a hook that goes back to silence on reset.
IAudioOutput*& CurrentOutput() {
    static SilentOutput silent;
    static IAudioOutput* current = &silent;
    static const bool hooked = [] {
        Engine::AddResetHook([] { current = &silent; });
        return true;
    }();
    (void)hooked;
    return current;
}

}  // namespace

void AudioSource::SetOutput(IAudioOutput* output) {
    // Null selects this silent output, so Output() never yields null and callers need no check.
    static SilentOutput fallback;
    CurrentOutput() = output ? output : &fallback;
}

IAudioOutput* AudioSource::Output() {
    return CurrentOutput();
}

// A copy is a new source at rest.
AudioSource::AudioSource(const AudioSource& other)
    : Cloneable<AudioSource>(other),
      clip(other.clip),
      volume(other.volume),
      mute(other.mute),
      pitch(other.pitch),
      loop(other.loop),
      playOnAwake(other.playOnAwake),
      spatialBlend(other.spatialBlend),
      rolloffMode(other.rolloffMode),
      priority(other.priority) {}

void AudioSource::time(float seconds) {
    // Without a clip the range shrinks to 0, so seeking has no effect until one is set.
    const float length = clip.IsSet() ? clip->length() : 0.0f;
    time_ = std::clamp(seconds, 0.0f, length);
}

void AudioSource::Play() {
    if (!clip.IsSet()) return;
    // Playing again restarts from the beginning, even from a pause; UnPause is the way to resume.
    time_ = 0.0f;
    playing_ = true;
    paused_ = false;
    Output()->Play(*this);
}

void AudioSource::Pause() {
    if (!playing_ || paused_) return;
    paused_ = true;
    Output()->SetPaused(*this, true);
}

void AudioSource::UnPause() {
    if (!playing_ || !paused_) return;
    paused_ = false;
    Output()->SetPaused(*this, false);
}

void AudioSource::Stop() {
    // Lets OnDisable and OnDestroy both call Stop while the output hears of it once.
    if (!playing_) return;
    playing_ = false;
    paused_ = false;
    time_ = 0.0f;
    Output()->Stop(*this);
}

void AudioSource::PlayOneShot(const Ref<AudioClip>& oneShot, float volumeScale) {
    if (oneShot.IsSet()) Output()->PlayOneShot(*this, oneShot, volumeScale);
}

void AudioSource::Apply() {
    if (playing_) Output()->Changed(*this);
}

void AudioSource::Awake() {
    if (playOnAwake && clip.IsSet()) Play();
}

void AudioSource::Update() {
    if (!isPlaying() || !clip.IsSet()) return;
    const float length = clip->length();
    // A negative pitch holds the position still instead of running it backwards.
    time_ += Time::unscaledDeltaTime * std::max(0.0f, pitch);
    if (time_ < length) return;
    // A looping clip of zero length is stopped, as fmod by zero would make the time NaN.
    if (loop && length > 0.0f) {
        // Keeps the overshoot so loops do not drift: 2.5 seconds into a 2 second clip becomes 0.5,
        // even if a long frame skipped several rounds.
        time_ = std::fmod(time_, length);
    } else {
        playing_ = false;
        time_ = 0.0f;
        Output()->Stop(*this);
    }
}

void AudioSource::OnDisable() {
    Stop();
}
void AudioSource::OnDestroy() {
    Stop();
}

}  // namespace Vell
