#pragma once
#include <vector>

#include "Vell/Core/Component.h"
#include "Vell/Platform/Audio/AudioClip.h"

namespace Vell {

class AudioSource;

// Where playback goes: nowhere headless, the sound card in the desktop front end.
class IAudioOutput {
public:
    virtual ~IAudioOutput() = default;
    virtual void Play(AudioSource& source) = 0;
    virtual void Stop(AudioSource& source) = 0;
    virtual void SetPaused(AudioSource& source, bool paused) = 0;
    // Volume, mute or pitch changed while playing.
    virtual void Changed(AudioSource& source) = 0;
    virtual void PlayOneShot(AudioSource& source, const Ref<AudioClip>& clip, float volume) = 0;
};

enum class AudioRolloffMode { Logarithmic, Linear, Custom };

// A player of one clip. Headless, play time advances by unscaled time times
// pitch, and a source that does not loop stops at the clip's end.
class AudioSource : public Cloneable<AudioSource> {
public:
    AudioSource() = default;
    AudioSource(const AudioSource& other);

    Ref<AudioClip> clip;
    float volume = 1.0f;
    bool mute = false;
    float pitch = 1.0f;
    bool loop = false;
    bool playOnAwake = true;
    float spatialBlend = 0.0f;
    AudioRolloffMode rolloffMode = AudioRolloffMode::Logarithmic;
    int priority = 128;

    bool isPlaying() const { return playing_ && !paused_; }
    float time() const { return time_; }
    void time(float seconds);

    void Play();
    void Pause();
    void UnPause();
    void Stop();
    // Plays a clip over whatever plays now, without touching this source's clip.
    void PlayOneShot(const Ref<AudioClip>& oneShot, float volumeScale = 1.0f);
    // Call after changing volume, mute or pitch while playing.
    void Apply();

    // The process's output; a silent one by default.
    static void SetOutput(IAudioOutput* output);
    static IAudioOutput* Output();

protected:
    void Awake() override;
    void Update() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    bool playing_ = false;
    bool paused_ = false;
    float time_ = 0.0f;
};

}  // namespace Vell
