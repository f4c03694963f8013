/*
 * Plays clips through SDL_mixer channels and keeps two maps: decoded chunks by clip serial, and
 * the channel and pause state by source serial. Play and PlayOneShot both get their chunk from
 * ChunkFor, which returns null when the device is not open, so playing then does nothing. Stop,
 * SetPaused and Changed find their channel through the source's entry and do nothing without one.
 */
#include "Vell/Sdl/SdlAudioOutput.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

#include "Vell/Core/Log.h"

namespace Vell {

SdlAudioOutput::SdlAudioOutput() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::Warning(std::string("Sound is off: ") + SDL_GetError());
        return;
    }
    Mix_Init(MIX_INIT_OGG);
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        Log::Warning(std::string("Sound is off: ") + Mix_GetError());
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return;
    }
    Mix_AllocateChannels(32);
    // The mixer stamps a paused channel with SDL's clock and reads a stamp of
    // 0 as not paused: within the clock's first millisecond a pause would be
    // lost, so the device is handed out only once that millisecond is over.
    while (SDL_GetTicks64() == 0) SDL_Delay(1);
    open_ = true;
}

// Channels are halted first, so none is still reading a chunk as it is freed.
SdlAudioOutput::~SdlAudioOutput() {
    if (!open_) return;
    Mix_HaltChannel(-1);
    for (auto& [serial, chunk] : chunks_) Mix_FreeChunk(chunk);
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

// Clamps to 0..1 and scales to the mixer's range: 0.5 gives 64 of 128.
int SdlAudioOutput::Volume(float v) {
    return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

Mix_Chunk* SdlAudioOutput::ChunkFor(const Ref<AudioClip>& clip) {
    if (!open_ || !clip.IsSet() || clip->encoded().empty()) return nullptr;
    auto it = chunks_.find(clip.serial());
    if (it != chunks_.end()) return it->second;
    SDL_RWops* rw = SDL_RWFromConstMem(clip->encoded().data(), static_cast<int>(clip->encoded().size()));
    // The 1 makes the loader close rw, even when decoding fails.
    Mix_Chunk* chunk = rw ? Mix_LoadWAV_RW(rw, 1) : nullptr;
    // A failure is not cached, so each later attempt decodes and warns again.
    if (!chunk) {
        Log::Warning("The clip \"" + clip->name() + "\" cannot be played: " + Mix_GetError());
        return nullptr;
    }
    chunks_[clip.serial()] = chunk;
    return chunk;
}

void SdlAudioOutput::Play(AudioSource& source) {
    // Stopping first keeps a restarted source from sounding on two channels.
    Stop(source);
    Mix_Chunk* chunk = ChunkFor(source.clip);
    if (!chunk) return;
    const int channel = Mix_PlayChannel(-1, chunk, source.loop ? -1 : 0);
    if (channel < 0) return;
    playing_[source.serial()] = Playing{channel, false};
    // A channel keeps the volume of its previous sound, so the source's own is set at once.
    Changed(source);
}

void SdlAudioOutput::Stop(AudioSource& source) {
    auto it = playing_.find(source.serial());
    if (it == playing_.end()) return;
    Mix_HaltChannel(it->second.channel);
    playing_.erase(it);
}

void SdlAudioOutput::SetPaused(AudioSource& source, bool paused) {
    auto it = playing_.find(source.serial());
    if (it == playing_.end()) return;
    it->second.paused = paused;
    if (paused)
        Mix_Pause(it->second.channel);
    else
        Mix_Resume(it->second.channel);
}

void SdlAudioOutput::Changed(AudioSource& source) {
    // The mixer plays at a fixed rate; pitch changes are left to the headless model.
    const int channel = ChannelOf(source);
    if (channel >= 0) Mix_Volume(channel, source.mute ? 0 : Volume(source.volume));
}

void SdlAudioOutput::PlayOneShot(AudioSource& source, const Ref<AudioClip>& clip, float volume) {
    Mix_Chunk* chunk = ChunkFor(clip);
    if (!chunk) return;
    // Not entered in playing_, so Stop, SetPaused and Changed leave a one-shot alone. Its volume
    // is fixed here: source 0.5 times 0.5 gives 32 of 128.
    const int channel = Mix_PlayChannel(-1, chunk, 0);
    if (channel >= 0) Mix_Volume(channel, source.mute ? 0 : Volume(source.volume * volume));
}

int SdlAudioOutput::ChannelOf(const AudioSource& source) const {
    auto it = playing_.find(source.serial());
    return it == playing_.end() ? -1 : it->second.channel;
}

bool SdlAudioOutput::Paused(const AudioSource& source) const {
    auto it = playing_.find(source.serial());
    return it != playing_.end() && it->second.paused;
}

}  // namespace Vell
