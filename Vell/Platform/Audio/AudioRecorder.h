#pragma once
#include <string>
#include <vector>

#include "Vell/Platform/Audio/AudioSource.h"

namespace Vell {

// An audio output that keeps what was played, for tests: one line per call,
// "play <clip>", "stop <clip>", "oneshot <clip>" (the clip's name, empty without one).
// Installs itself as the output while it lives and puts the previous one back.
class AudioRecorder : public IAudioOutput {
public:
    AudioRecorder();
    ~AudioRecorder() override;
    AudioRecorder(const AudioRecorder&) = delete;
    AudioRecorder& operator=(const AudioRecorder&) = delete;

    void Play(AudioSource& source) override;
    void Stop(AudioSource& source) override;
    void SetPaused(AudioSource& source, bool paused) override;
    void Changed(AudioSource& source) override;
    void PlayOneShot(AudioSource& source, const Ref<AudioClip>& clip, float volume) override;

    std::vector<std::string> calls;
    // Clips started (Play or PlayOneShot), in order.
    std::vector<std::string> played;

private:
    IAudioOutput* previous_ = nullptr;
};

}  // namespace Vell
