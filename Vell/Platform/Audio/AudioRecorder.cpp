/*
 * Stands in for the audio output and turns each call except Changed into a line of text. Pauses
 * and resumes go to calls alone, while starts are also added to played.
 */
#include "Vell/Platform/Audio/AudioRecorder.h"

namespace Vell {

namespace {
std::string ClipName(const Ref<AudioClip>& clip) {
    return clip.IsAlive() ? clip->name() : std::string();
}
}  // namespace

AudioRecorder::AudioRecorder() : previous_(AudioSource::Output()) {
    AudioSource::SetOutput(this);
}

// Puts the previous output back only if this one is still installed, so a later replacement stays.
// The previous output is held by plain pointer and must outlive the recorder.
AudioRecorder::~AudioRecorder() {
    if (AudioSource::Output() == this) AudioSource::SetOutput(previous_);
}

void AudioRecorder::Play(AudioSource& source) {
    calls.push_back("play " + ClipName(source.clip));
    played.push_back(ClipName(source.clip));
}

void AudioRecorder::Stop(AudioSource& source) {
    calls.push_back("stop " + ClipName(source.clip));
}

void AudioRecorder::SetPaused(AudioSource& source, bool paused) {
    calls.push_back((paused ? "pause " : "unpause ") + ClipName(source.clip));
}

void AudioRecorder::Changed(AudioSource& source) {
    (void)source;
}

void AudioRecorder::PlayOneShot(AudioSource& source, const Ref<AudioClip>& clip, float volume) {
    (void)source, (void)volume;
    calls.push_back("oneshot " + ClipName(clip));
    played.push_back(ClipName(clip));
}

}  // namespace Vell
