#pragma once
#include <map>
#include <memory>
#include <string>

#include "Vell/Platform/Audio/AudioSource.h"

struct Mix_Chunk;

namespace Vell {

// Plays audio sources through SDL2_mixer: one mixer channel per playing
// source, clips decoded once from their Ogg Vorbis or WAV bytes.
class SdlAudioOutput final : public IAudioOutput {
public:
    // Opens the audio device; Ok() tells whether it worked (a machine without
    // sound stays silent, with a warning logged).
    SdlAudioOutput();
    ~SdlAudioOutput() override;
    SdlAudioOutput(const SdlAudioOutput&) = delete;
    SdlAudioOutput& operator=(const SdlAudioOutput&) = delete;

    bool Ok() const { return open_; }
    void Play(AudioSource& source) override;
    void Stop(AudioSource& source) override;
    void SetPaused(AudioSource& source, bool paused) override;
    void Changed(AudioSource& source) override;
    void PlayOneShot(AudioSource& source, const Ref<AudioClip>& clip, float volume) override;

    // The mixer channel playing the source, or -1.
    int ChannelOf(const AudioSource& source) const;
    // Whether the source's playing is paused, as it was last asked.
    bool Paused(const AudioSource& source) const;

private:
    Mix_Chunk* ChunkFor(const Ref<AudioClip>& clip);
    static int Volume(float v);

    bool open_ = false;
    std::map<std::uint64_t, Mix_Chunk*> chunks_;  // by clip serial
    struct Playing {
        int channel = -1;
        bool paused = false;
    };
    std::map<std::uint64_t, Playing> playing_;  // by source serial
};

}  // namespace Vell
