/*
 * Declares one singleton through which music and sound effects are played, either from a clip
 * already in hand or from a path that has to be loaded first. The short overloads hold no logic of
 * their own: each fills in defaults and forwards to a fuller form, so behaviour is changed in the
 * full forms and defaults are changed here. Clip forms return directly, while path forms return a
 * task that covers the loading too. Property-style setters forward in the same way to the set and
 * toggle methods. The playlist, the effect pool and the transition record are handed out as const
 * references to the live members, not as copies.
 */
#pragma once
#include <functional>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "Oru/Core/Audio/SoundEffect.h"
#include "Oru/Core/Singleton/MonoSingleton.h"
#include "Vell/Async/Routine.h"
#include "Vell/Async/Task.h"
#include "Vell/Math/Vector3.h"

namespace Oru::Core::Audio {

enum class MusicTransition : std::int32_t { Swift = 0, LinearFade = 1, CrossFade = 2 };
// Being a scoped enum, it does not convert to float or bool, which keeps the path overloads apart:
// a load type passed after the transition can't be taken for a duration or a volume.
enum class AudioLoadType : std::int32_t { Res = 0, AA = 1, Url = 2 };
// Only Ogg Vorbis is ever asked for.
enum class AudioType : std::int32_t { OGGVORBIS = 14 };

// State of a music change, kept in one record so that the code advancing a transition finds both
// clips, the kind and the length together. By default there are no clips, the kind is Swift and
// the duration is 0, so a duration can't be used as a divisor without a check.
struct BGMProperty {
    Vell::Ref<Vell::AudioClip> currentClip;
    Vell::Ref<Vell::AudioClip> nextClip;
    MusicTransition musicTransition = MusicTransition::Swift;
    float duration = 0.0f;
};

// Background music with its transitions, the sound effects, the four audio
// settings in the preference store, and the clips the manager loaded itself.
class AudioManager : public Oru::Singleton::MonoSingleton<AudioManager> {
public:
    // Keeps the load type beside the clip because Unload is static and receives nothing but the
    // item; the item has to carry all that is needed to tell how its clip was obtained.
    struct PlayListItem {
        std::string keyOrPath;
        Vell::Ref<Vell::AudioClip> clip;
        AudioLoadType loadType = AudioLoadType::Res;
    };
    using Callback = std::function<void()>;
    using SourceRef = Vell::Ref<Vell::AudioSource>;
    using ClipRef = Vell::Ref<Vell::AudioClip>;

    // These strings identify the stored settings. Changing the text of one leaves values saved
    // under the old text unread, so players would fall back to defaults.
    static constexpr const char* BGMVolKey = "BGMVol";
    static constexpr const char* SFXVolKey = "SFXVol";
    static constexpr const char* BGMMuteKey = "BGMMute";
    static constexpr const char* SFXMuteKey = "SFXMute";

    // Settings of the manager's scene object.
    bool _useMusicVolOnStart = false;
    bool _useSfxVolOnStart = false;

    // Properties.
    ClipRef CurrentBGMClip() const { return _bgmProperty.currentClip; }
    // Refers to the live pool. Adding or removing effects while a caller iterates over it can
    // invalidate the caller's iterators, so copy the vector first if the loop body may start or
    // stop effects.
    const std::vector<Vell::Ref<SoundEffect>>& SFXPool() const { return _sfxPool; }
    const std::vector<PlayListItem>& Playlist() const { return _playlist; }
    // The alive check must stay on the left: short-circuiting keeps a missing or destroyed source
    // from being dereferenced, and the answer is then false.
    bool IsMusicPlaying() const { return _musicAudioSource.IsAlive() && _musicAudioSource->isPlaying(); }
    float MusicVolume() const { return _musicVolume; }
    // Goes through SetBGMVolume instead of writing _musicVolume, so both ways of setting the
    // volume share one path.
    void MusicVolume(float v) { SetBGMVolume(v); }
    float SoundVolume() const { return _soundFxVolume; }
    void SoundVolume(float v) { SetSFXVolume(v); }
    bool IsMusicOn() const { return _musicOn; }
    void IsMusicOn(bool v) { ToggleBGMMute(v); }
    bool IsSoundOn() const { return _soundFxOn; }
    void IsSoundOn(bool v) { ToggleSFXMute(v); }
    // Derived from the two switches, with no flag of its own. With music off and effects on it is
    // false; only both being off makes it true.
    bool IsMasterMute() const { return !_musicOn && !_soundFxOn; }
    // The value is negated because the toggle methods take an "on" state: passing true here hands
    // false to both. Passing false hands true to both, so a channel that was off on its own
    // beforehand is not remembered.
    void IsMasterMute(bool v) {
        ToggleBGMMute(!v);
        ToggleSFXMute(!v);
    }
    const BGMProperty& BGM() const { return _bgmProperty; }
    const SourceRef& MusicSource() const { return _musicAudioSource; }
    const SourceRef& CrossfadeSource() const { return _crossfadeSource; }

    // Settings.
    void SetBGMVolume(float volume);
    void SetSFXVolume(float volume);
    // Despite the name, the argument is the wanted state and not a request to flip: true means
    // music on, as the IsMusicOn setter shows by passing its value unchanged.
    void ToggleBGMMute(bool isOn);
    void ToggleSFXMute(bool isOn);
    // Takes the same "on" sense as the two methods it calls, which is the opposite of the
    // IsMasterMute setter: ToggleMute(true) matches IsMasterMute(false).
    void ToggleMute(bool isOn) {
        ToggleBGMMute(isOn);
        ToggleSFXMute(isOn);
    }
    // The four load methods are const, so they report a value without storing it in the manager's
    // fields; the caller has to apply the result.
    bool LoadBGMMuteStatus() const;
    float LoadBGMVolume() const;
    bool LoadSFXMuteStatus() const;
    float LoadSFXVolume() const;
    void SaveBGMPreferences();
    void SaveSFXPreferences();
    void SaveAllPreferences();
    static void ClearAllPreferences();

    // Music.
    void PlayBGM(const ClipRef& clip, MusicTransition transition, float transitionDuration, float volume,
                 float pitch, float playbackPos = 0.0f);
    void PlayBGM(const ClipRef& clip, MusicTransition transition, float transitionDuration, float volume) {
        PlayBGM(clip, transition, transitionDuration, volume, 1.0f, 0.0f);
    }
    // The default volume is the music volume read at the moment of the call. PlayBGM(clip) reaches
    // this through the three-argument form as Swift, 1.0 duration, then adds _musicVolume, pitch
    // 1.0 and position 0.
    void PlayBGM(const ClipRef& clip, MusicTransition transition, float transitionDuration) {
        PlayBGM(clip, transition, transitionDuration, _musicVolume, 1.0f, 0.0f);
    }
    void PlayBGM(const ClipRef& clip, MusicTransition transition) { PlayBGM(clip, transition, 1.0f); }
    void PlayBGM(const ClipRef& clip) { PlayBGM(clip, MusicTransition::Swift, 1.0f); }
    // By path: the clip is loaded into the playlist first; a failed load plays nothing.
    Vell::Task<void> PlayBGM(std::string clipPath, MusicTransition transition, float transitionDuration,
                             float volume, float pitch, float playbackPos, AudioLoadType loadType);
    // Not a coroutine itself: it only returns the task of PlayLoadedBGM. The path is taken by
    // value and moved along, so the task does not depend on the caller's string staying alive
    // while the clip loads.
    Vell::Task<void> PlayBGM(std::string clipPath, MusicTransition transition, float transitionDuration,
                             float volume, AudioLoadType loadType) {
        return PlayLoadedBGM(std::move(clipPath), loadType, transition, transitionDuration, volume, 1.0f,
                             0.0f);
    }
    // Passes no volume instead of _musicVolume, since loading takes time and the setting may
    // change meanwhile; reading it here would freeze the older value.
    Vell::Task<void> PlayBGM(std::string clipPath, MusicTransition transition, float transitionDuration,
                             AudioLoadType loadType) {
        return PlayLoadedBGM(std::move(clipPath), loadType, transition, transitionDuration, std::nullopt,
                             1.0f, 0.0f);
    }
    Vell::Task<void> PlayBGM(std::string clipPath, MusicTransition transition, AudioLoadType loadType) {
        return PlayBGM(std::move(clipPath), transition, 1.0f, loadType);
    }
    Vell::Task<void> PlayBGM(std::string clipPath, AudioLoadType loadType) {
        return PlayBGM(std::move(clipPath), MusicTransition::Swift, 1.0f, loadType);
    }
    void StopBGM();
    void PauseBGM();
    void ResumeBGM();
    void PlayBackgroundMusic(ClipRef clip, float playbackPos, float pitch);
    // Static, so it works only on the source it is given, and the choice between the main and the
    // crossfade source stays with the caller.
    static void PlayMusicFromSource(const SourceRef& source, const ClipRef& clip, float playbackPos,
                                    float pitch);
    SourceRef ConfigureMusicAudioSource(const SourceRef& source) const;

    // Clip loading and the playlist.
    Vell::Task<ClipRef> LoadClip(AudioLoadType loadType, std::string path, bool addToPlaylist,
                                 AudioType audioType = AudioType::OGGVORBIS);
    Vell::Task<ClipRef> LoadClipFromRes(std::string path, bool addToPlaylist);
    Vell::Task<ClipRef> LoadClipFromAA(std::string key, bool addToPlaylist);
    // Of the three loaders only this one takes an audio type; the other two have no parameter
    // through which LoadClip could pass it on.
    Vell::Task<ClipRef> LoadClipFromUrl(std::string audioUrl, AudioType audioType, bool addToPlaylist);
    void AddToPlaylist(const ClipRef& clip, const std::string& keyOrPath, AudioLoadType loadType);
    void AddToPlaylist(PlayListItem item);
    ClipRef GetClipFromPlaylist(const std::string& clipName) const;
    void RemoveFromPlaylist(const ClipRef& clip);
    static void Unload(const PlayListItem& item);
    void EmptyPlaylist();
    void LoadPlaylistFromRes(const std::string& path, bool overwrite);

    // The comparison is strict, so a difference equal to the threshold does not count as equal and
    // a threshold of 0 never matches. For example, 0.50 and 0.52 with a threshold of 0.05 differ
    // by 0.02 and are equal.
    static bool FloatEquals(float a, float b, float threshold) { return std::abs(a - b) < threshold; }
    bool IsMusicAltered() const;
    bool IsSoundFxAltered() const;

    // Sound effects.
    Vell::Ref<Vell::GameObject> CreateSoundFx(const ClipRef& clip, Vell::Vector3 worldPos);
    int IndexOfSoundFxPool(const std::string& sfxName, bool singleton) const;
    // The callback is optional and defaults to an empty std::function. Calling an empty one throws
    // std::bad_function_call, so it has to be tested before use.
    SourceRef PlaySFX(const ClipRef& clip, Vell::Vector3 worldPos, float duration, float volume,
                      bool singleton, float pitch, Callback callback = {});
    SourceRef PlaySFX(const ClipRef& clip, Vell::Vector3 worldPos, float duration, bool singleton,
                      Callback callback = {}) {
        return PlaySFX(clip, worldPos, duration, 1.0f, singleton, 1.0f, std::move(callback));
    }
    // PlaySFX(clip, 2.0f, false) becomes a call at the default-constructed position, then gains
    // volume 1.0 and pitch 1.0 in the next overload. Unlike the music defaults, the volume is a
    // constant and not the stored effect volume.
    SourceRef PlaySFX(const ClipRef& clip, float duration, bool singleton, Callback callback = {}) {
        return PlaySFX(clip, Vell::Vector3(), duration, singleton, std::move(callback));
    }
    SourceRef RepeatSFX(const ClipRef& clip, Vell::Vector3 worldPos, int repeat, float volume, bool singleton,
                        float pitch, Callback callback = {});
    SourceRef RepeatSFX(const ClipRef& clip, Vell::Vector3 worldPos, int repeat, bool singleton,
                        Callback callback = {}) {
        return RepeatSFX(clip, worldPos, repeat, 1.0f, singleton, 1.0f, std::move(callback));
    }
    SourceRef RepeatSFX(const ClipRef& clip, int repeat, bool singleton, Callback callback = {}) {
        return RepeatSFX(clip, Vell::Vector3(), repeat, singleton, std::move(callback));
    }
    SourceRef PlayOneShot(const ClipRef& clip, Vell::Vector3 worldPos, float volume, float pitch,
                          Callback callback = {});
    SourceRef PlayOneShot(const ClipRef& clip, Vell::Vector3 worldPos, Callback callback = {}) {
        return PlayOneShot(clip, worldPos, 1.0f, 1.0f, std::move(callback));
    }
    SourceRef PlayOneShot(const ClipRef& clip, Callback callback = {}) {
        return PlayOneShot(clip, Vell::Vector3(), std::move(callback));
    }
    // Each clip form's twin by path: the clip is loaded into the playlist first.
    Vell::Task<SourceRef> PlaySFX(std::string clipPath, Vell::Vector3 worldPos, float duration, float volume,
                                  bool singleton, float pitch, Callback callback, AudioLoadType loadType);
    // In the path forms the load type comes last and has no default, so the callback before it
    // can't have one either; pass {} when none is wanted. The source is only available as the
    // result of the task.
    Vell::Task<SourceRef> PlaySFX(std::string clipPath, Vell::Vector3 worldPos, float duration,
                                  bool singleton, Callback callback, AudioLoadType loadType) {
        return PlaySFX(std::move(clipPath), worldPos, duration, 1.0f, singleton, 1.0f, std::move(callback),
                       loadType);
    }
    Vell::Task<SourceRef> PlaySFX(std::string clipPath, float duration, bool singleton, Callback callback,
                                  AudioLoadType loadType) {
        return PlaySFX(std::move(clipPath), Vell::Vector3(), duration, singleton, std::move(callback),
                       loadType);
    }
    Vell::Task<SourceRef> RepeatSFX(std::string clipPath, Vell::Vector3 worldPos, int repeat, float volume,
                                    bool singleton, float pitch, Callback callback, AudioLoadType loadType);
    Vell::Task<SourceRef> RepeatSFX(std::string clipPath, Vell::Vector3 worldPos, int repeat, bool singleton,
                                    Callback callback, AudioLoadType loadType) {
        return RepeatSFX(std::move(clipPath), worldPos, repeat, 1.0f, singleton, 1.0f, std::move(callback),
                         loadType);
    }
    Vell::Task<SourceRef> RepeatSFX(std::string clipPath, int repeat, bool singleton, Callback callback,
                                    AudioLoadType loadType) {
        return RepeatSFX(std::move(clipPath), Vell::Vector3(), repeat, singleton, std::move(callback),
                         loadType);
    }
    Vell::Task<SourceRef> PlayOneShot(std::string clipPath, Vell::Vector3 worldPos, float volume, float pitch,
                                      Callback callback, AudioLoadType loadType);
    Vell::Task<SourceRef> PlayOneShot(std::string clipPath, Vell::Vector3 worldPos, Callback callback,
                                      AudioLoadType loadType) {
        return PlayOneShot(std::move(clipPath), worldPos, 1.0f, 1.0f, std::move(callback), loadType);
    }
    Vell::Task<SourceRef> PlayOneShot(std::string clipPath, Callback callback, AudioLoadType loadType) {
        return PlayOneShot(std::move(clipPath), Vell::Vector3(), std::move(callback), loadType);
    }
    void PauseAllSFX();
    void ResumeAllSFX();
    void StopSFX(const SourceRef& source);
    void StopAllSFX();
    void ManageSoundEffects();

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    // The path forms' one body; without a volume the clip form's default
    // (the music volume when the clip has loaded) applies.
    Vell::Task<void> PlayLoadedBGM(std::string clipPath, AudioLoadType loadType, MusicTransition transition,
                                   float transitionDuration, std::optional<float> volume, float pitch,
                                   float playbackPos);
    void Init();
    // Static with a counted-style reference as its argument, so the routine works through a handle
    // to the manager and not through an implicit this pointer.
    static Vell::Routine OnUpdate(Vell::Ref<AudioManager> self);
    void PerFrame();
    void FadeOutFadeInBackgroundMusic();
    void CrossFadeBackgroundMusic();
    // Reads 0 when there is no live source, so a result of 0 does not tell a silent source from a
    // missing one.
    float MusicSourceVolume() const { return _musicAudioSource.IsAlive() ? _musicAudioSource->volume : 0.0f; }
    void MusicSourceVolume(float v);
    Vell::Ref<SoundEffect> StartEffect(const ClipRef& clip, Vell::Vector3 worldPos, bool loop, float volume,
                                       float pitch, bool singleton, float lifetime, Callback callback);
    // Unloads a playlist clip an ending effect used, unless music or another live effect still plays it.
    void ReleaseEffectClip(const Vell::Ref<SoundEffect>& ending);

    // Stored in the positive sense: true means audible. Both switches start on and both volumes
    // start at 1.
    bool _musicOn = true;
    float _musicVolume = 1.0f;
    bool _soundFxOn = true;
    float _soundFxVolume = 1.0f;
    std::vector<PlayListItem> _playlist;
    std::vector<Vell::Ref<SoundEffect>> _sfxPool;
    Vell::Ref<Vell::GameObject> _goTempAudio;

    BGMProperty _bgmProperty;
    SourceRef _musicAudioSource;
    SourceRef _crossfadeSource;
    // Starts at 0 while _musicVolume starts at 1, and the effect volume pair differs in the same
    // way, so the two sets of fields do not agree until something assigns them.
    float _currentMusicVol = 0.0f;
    float _currentSfxVol = 0.0f;
    float _musicVolCap = 0.0f;
    float _savedPitch = 1.0f;
    bool _bgmMusicOn = false;
    bool _sfxOn = false;
    float _transitionTime = 0.0f;
    bool _initialised = false;
};

}  // namespace Oru::Core::Audio
