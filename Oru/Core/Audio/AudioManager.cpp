/*
 * Plays background music from one lasting source and sound effects from pooled objects, under
 * saved volume and mute settings. Init loads the settings, prepares the music source and starts
 * OnUpdate, which applies changed settings, ends finished effects and advances a running
 * transition. PlayBGM starts a clip at once or records it as the next one, and PlayBackgroundMusic
 * makes it current. Effects stay in _sfxPool from StartEffect until they run out or are stopped;
 * ReleaseEffectClip then gives up clips nothing else here uses. The path overloads load a clip
 * into the playlist and call the clip overloads.
 */
#include "Oru/Core/Audio/AudioManager.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "Oru/Core/Extensions/GameObjectExtension.h"
#include "Oru/Core/Manager/Services/ResManager.h"
#include "Oru/Core/ObjectPool/ObjectPoolManager.h"
#include "Oru/Core/Storage/PlayerPrefs.h"
#include "Vell/Assets/Resources.h"
#include "Vell/Async/Waits.h"
#include "Vell/Core/GameObject.h"
#include "Vell/Core/Log.h"
#include "Vell/Core/Time.h"
#include "Vell/Math/Mathf.h"
#include "Vell/Platform/Audio/AudioDownload.h"

namespace Oru::Core::Audio {

using Oru::Core::Extensions::GameObjectExtension::GetOrAddComponent;
using Oru::Core::Storage::PlayerPrefs;
using Vell::Ref;

namespace {

constexpr float kAltered = 0.0001f;
// The lifetime of an effect that repeats without end; ManageSoundEffects never counts it down.
constexpr float kInfinity = std::numeric_limits<float>::infinity();
const char* const kWarnTransition = "尝试在背景音乐仍处于活动状态时对背景音乐执行过渡效果";

float Clamp01(float v) {
    return std::clamp(v, 0.0f, 1.0f);
}

void SetVolume(const AudioManager::SourceRef& s, float v) {
    s->volume = v;
    s->Apply();
}
void SetMute(const AudioManager::SourceRef& s, bool mute) {
    s->mute = mute;
    s->Apply();
}

}  // namespace

// ---- start-up and the per-frame routine ----------------------------------------

void AudioManager::Awake() {
    Init();
}

void AudioManager::Init() {
    // Makes a second call harmless: otherwise it would load the settings over the current ones and
    // start a second per-frame routine.
    if (_initialised) return;
    _initialised = true;
    // The settings come before the source, because ConfigureMusicAudioSource copies _musicVolume
    // and _musicOn into it. A volume flagged for use on start keeps its preset value and the
    // stored one is not read.
    _musicOn = LoadBGMMuteStatus();
    if (!_useMusicVolOnStart) _musicVolume = LoadBGMVolume();
    _soundFxOn = LoadSFXMuteStatus();
    if (!_useSfxVolOnStart) _soundFxVolume = LoadSFXVolume();
    _musicAudioSource = ConfigureMusicAudioSource(GetOrAddComponent<Vell::AudioSource>(gameObject()));
    StartRoutine(OnUpdate(SelfAs<AudioManager>()));
}

void AudioManager::OnDestroy() {
    StopAllRoutines();
    // Settings changed while running reach the storage here at the latest, without an earlier call
    // to one of the Save methods.
    SaveAllPreferences();
    MonoSingleton<AudioManager>::OnDestroy();
}

Vell::Routine AudioManager::OnUpdate(Ref<AudioManager> self) {
    while (self.IsAlive()) {
        self->PerFrame();
        // The second source exists only during a cross-fade, so its presence picks the cross-fade
        // step; a next clip without it means a linear fade.
        if (self->_crossfadeSource.IsAlive()) {
            self->CrossFadeBackgroundMusic();
            co_await Vell::NextFrame();
        } else if (self->_bgmProperty.nextClip.IsSet()) {
            self->FadeOutFadeInBackgroundMusic();
            co_await Vell::NextFrame();
        }
        co_await Vell::EndOfFrame();
    }
}

void AudioManager::PerFrame() {
    ManageSoundEffects();
    if (IsMusicAltered()) {
        // A volume written straight into _musicVolume is noticed by its distance from the last
        // applied one. SetBGMVolume then makes both equal, so a change of volume alone is applied
        // once. A difference below kAltered counts as none.
        if (!FloatEquals(_currentMusicVol, _musicVolume, kAltered)) _currentMusicVol = _musicVolume;
        SetBGMVolume(_currentMusicVol);
    }
    if (IsSoundFxAltered()) {
        if (!FloatEquals(_currentSfxVol, _soundFxVolume, kAltered)) _currentSfxVol = _soundFxVolume;
        SetSFXVolume(_currentSfxVol);
    }
}

bool AudioManager::IsMusicAltered() const {
    const bool sourceOn = _musicAudioSource.IsAlive() && !_musicAudioSource->mute;
    return _musicOn != _bgmMusicOn || _bgmMusicOn != sourceOn ||
           !FloatEquals(_currentMusicVol, _musicVolume, kAltered);
}

bool AudioManager::IsSoundFxAltered() const {
    return _soundFxOn != _sfxOn || !FloatEquals(_currentSfxVol, _soundFxVolume, kAltered);
}

// ---- settings and preferences ----------------------------------------------------

void AudioManager::SetBGMVolume(float volume) {
    volume = Clamp01(volume);
    // Both fields are set even when the source is missing, so the wanted volume is kept although
    // it cannot be heard yet.
    _musicVolume = _currentMusicVol = volume;
    if (!_musicAudioSource.IsAlive()) {
        Vell::Log::Error("The music source is not there yet");
        return;
    }
    SetVolume(_musicAudioSource, volume);
}

void AudioManager::SetSFXVolume(float volume) {
    volume = Clamp01(volume);
    _soundFxVolume = _currentSfxVol = volume;
    for (const Ref<SoundEffect>& e : _sfxPool) {
        if (!e.IsAlive() || !e->_audioSource.IsAlive()) continue;
        // Each effect keeps its own share of the common volume: an effect started at 0.5 plays at
        // 0.4 when the common volume is 0.8. The Apply inside SetMute comes after this line, so it
        // covers the new volume as well.
        e->_audioSource->volume = e->_originalVolume * _soundFxVolume;
        SetMute(e->_audioSource, !_soundFxOn);
    }
}

void AudioManager::ToggleBGMMute(bool isOn) {
    // True means audible, so the source's mute flag is the inverse. Both flags are set together,
    // which keeps IsMusicAltered from seeing a change.
    _musicOn = _bgmMusicOn = isOn;
    if (_musicAudioSource.IsAlive()) SetMute(_musicAudioSource, !isOn);
}

void AudioManager::ToggleSFXMute(bool isOn) {
    _soundFxOn = _sfxOn = isOn;
    for (const Ref<SoundEffect>& e : _sfxPool)
        if (e.IsAlive() && e->_audioSource.IsAlive()) SetMute(e->_audioSource, !isOn);
}

bool AudioManager::LoadBGMMuteStatus() const {
    // The stored number is the "on" flag: 1 means the music is heard, 0 that it is muted. Without
    // a stored value the current setting stays.
    return PlayerPrefs::HasKey(BGMMuteKey) ? PlayerPrefs::GetInt(BGMMuteKey, 0) != 0 : _musicOn;
}
float AudioManager::LoadBGMVolume() const {
    return PlayerPrefs::HasKey(BGMVolKey) ? PlayerPrefs::GetFloat(BGMVolKey, 0.0f) : _musicVolume;
}
bool AudioManager::LoadSFXMuteStatus() const {
    return PlayerPrefs::HasKey(SFXMuteKey) ? PlayerPrefs::GetInt(SFXMuteKey, 0) != 0 : _soundFxOn;
}
float AudioManager::LoadSFXVolume() const {
    return PlayerPrefs::HasKey(SFXVolKey) ? PlayerPrefs::GetFloat(SFXVolKey, 0.0f) : _soundFxVolume;
}

void AudioManager::SaveBGMPreferences() {
    PlayerPrefs::SetInt(BGMMuteKey, _musicOn ? 1 : 0);
    PlayerPrefs::SetFloat(BGMVolKey, _musicVolume);
    PlayerPrefs::Save();
}
void AudioManager::SaveSFXPreferences() {
    PlayerPrefs::SetInt(SFXMuteKey, _soundFxOn ? 1 : 0);
    PlayerPrefs::SetFloat(SFXVolKey, _soundFxVolume);
    PlayerPrefs::Save();
}
void AudioManager::SaveAllPreferences() {
    PlayerPrefs::SetFloat(SFXVolKey, _soundFxVolume);
    PlayerPrefs::SetFloat(BGMVolKey, _musicVolume);
    PlayerPrefs::SetInt(SFXMuteKey, _soundFxOn ? 1 : 0);
    PlayerPrefs::SetInt(BGMMuteKey, _musicOn ? 1 : 0);
    PlayerPrefs::Save();
}
void AudioManager::ClearAllPreferences() {
    // Only the stored values go; the running settings keep theirs.
    PlayerPrefs::DeleteKey(BGMVolKey);
    PlayerPrefs::DeleteKey(SFXVolKey);
    PlayerPrefs::DeleteKey(BGMMuteKey);
    PlayerPrefs::DeleteKey(SFXMuteKey);
    PlayerPrefs::Save();
}

// ---- music -----------------------------------------------------------------------

void AudioManager::PlayBGM(const ClipRef& clip, MusicTransition transition, float transitionDuration,
                           float volume, float pitch, float playbackPos) {
    // An unset clip, as a failed load returns, is ignored, and so is the clip that is already
    // current, which plays on undisturbed.
    if (!clip.IsSet() || clip == _bgmProperty.currentClip) return;
    // A transition needs a current clip to fade from and a duration above 0, since the fades
    // divide by it. Otherwise the clip starts at once at the given position and volume.
    if (transition != MusicTransition::Swift && transitionDuration > 0 && _bgmProperty.currentClip.IsSet()) {
        // A transition under way is not replaced: the later request is logged and dropped.
        if (_bgmProperty.nextClip.IsSet()) {
            Vell::Log::Warning(kWarnTransition);
            return;
        }
        _bgmProperty.musicTransition = transition;
        _bgmProperty.duration = transitionDuration;
        _transitionTime = transitionDuration;
        _bgmProperty.nextClip = clip;
        // The volume setting at this moment is the level the fade starts from and returns to,
        // whatever happens to the source's volume in between.
        _musicVolCap = _musicVolume;
        if (transition != MusicTransition::CrossFade) return;
        if (_crossfadeSource.IsAlive()) {
            Vell::Log::Warning(kWarnTransition);
            return;
        }
        SourceRef source = ConfigureMusicAudioSource(gameObject()->AddComponent<Vell::AudioSource>());
        // With the setting already applied both values are equal, so the second source starts
        // silent: 0.8 - 0.8 = 0.
        source->volume = Clamp01(_musicVolCap - _currentMusicVol);
        source->priority = 0;
        _crossfadeSource = source;
        PlayMusicFromSource(_crossfadeSource, _bgmProperty.nextClip, 0.0f, pitch);
        return;
    }
    PlayBackgroundMusic(clip, playbackPos, pitch);
    SetBGMVolume(volume);
}

Vell::Task<void> AudioManager::PlayBGM(std::string clipPath, MusicTransition transition,
                                       float transitionDuration, float volume, float pitch, float playbackPos,
                                       AudioLoadType loadType) {
    return PlayLoadedBGM(std::move(clipPath), loadType, transition, transitionDuration, volume, pitch,
                         playbackPos);
}

Vell::Task<void> AudioManager::PlayLoadedBGM(std::string clipPath, AudioLoadType loadType,
                                             MusicTransition transition, float transitionDuration,
                                             std::optional<float> volume, float pitch, float playbackPos) {
    // Taken before the first wait, because the manager may be destroyed while the clip loads and
    // must not be touched after that. The path is a by-value parameter for the same reason: it has
    // to outlast the caller's own string.
    Ref<AudioManager> self = SelfAs<AudioManager>();
    ClipRef clip = co_await LoadClip(loadType, clipPath, true, AudioType::OGGVORBIS);
    if (!self.IsAlive()) co_return;
    // With no volume given, the setting at the end of the load counts, not the one at the time of
    // the request.
    self->PlayBGM(clip, transition, transitionDuration, volume.value_or(self->_musicVolume), pitch,
                  playbackPos);
}

void AudioManager::StopBGM() {
    if (IsMusicPlaying()) _musicAudioSource->Stop();
}
void AudioManager::PauseBGM() {
    if (IsMusicPlaying()) _musicAudioSource->Pause();
}
void AudioManager::ResumeBGM() {
    if (_musicAudioSource.IsAlive() && !_musicAudioSource->isPlaying()) _musicAudioSource->UnPause();
}

// The clip is taken by value on purpose: the fades pass _bgmProperty.nextClip, which is reset
// below before the clip is stored as current. Through a reference, currentClip would end up unset.
void AudioManager::PlayBackgroundMusic(ClipRef clip, float playbackPos, float pitch) {
    PlayMusicFromSource(_musicAudioSource, clip, playbackPos, pitch);
    _bgmProperty.nextClip.Reset();
    _bgmProperty.currentClip = clip;
    // The main source is already playing the new clip by now, so the second source of a cross-fade
    // can go. Resetting the reference also sends OnUpdate back to its idle path.
    if (_crossfadeSource.IsAlive()) Vell::Object::Destroy(_crossfadeSource);
    _crossfadeSource.Reset();
}

void AudioManager::PlayMusicFromSource(const SourceRef& source, const ClipRef& clip, float playbackPos,
                                       float pitch) {
    if (!source.IsAlive()) {
        Vell::Log::Error("The music source is not there");
        return;
    }
    try {
        source->clip = clip;
        // Pitch is held between -3 and 3; a request for 5 plays at 3.
        source->pitch = std::clamp(pitch, -3.0f, 3.0f);
        source->Play();
        // Starting rewinds the source, so the position comes after.
        source->time(playbackPos);
    } catch (const std::exception& e) {
        // A failure to start is logged and goes no further, so it cannot end the per-frame routine
        // when a fade step calls this.
        Vell::Log::Error(e.what());
    }
}

AudioManager::SourceRef AudioManager::ConfigureMusicAudioSource(const SourceRef& source) const {
    source->playOnAwake = false;
    source->spatialBlend = 0.0f;
    source->rolloffMode = Vell::AudioRolloffMode::Linear;
    source->loop = true;
    source->volume = _musicVolume;
    source->mute = !_musicOn;
    return source;
}

void AudioManager::MusicSourceVolume(float v) {
    if (_musicAudioSource.IsAlive()) SetVolume(_musicAudioSource, v);
}

namespace {
std::string_view NameOf(const Vell::Ref<Vell::AudioClip>& clip) {
    return clip.IsSet() ? clip->nameView() : std::string_view();
}
}  // namespace

// A linear fade goes by clip names: a clip of the current one's name is taken
// over at once, where the old one has got to.
void AudioManager::FadeOutFadeInBackgroundMusic() {
    if (_bgmProperty.musicTransition != MusicTransition::LinearFade || !_musicAudioSource.IsAlive()) return;
    const float cap = _musicVolCap;
    const float d = _bgmProperty.duration;
    const float dt = Vell::Time::deltaTime;
    // Differing names mean the old clip is still fading out; once the source holds the next clip,
    // the other branch fades it in. Each half takes the full duration: with 2 s and a cap of 0.8,
    // the old clip is at 0.4 after 1 s, the switch comes at 2 s and the cap is reached at about 4
    // s.
    if (NameOf(_musicAudioSource->clip) != NameOf(_bgmProperty.nextClip)) {
        _transitionTime -= dt;
        // Only the source's volume is written, not _musicVolume or _currentMusicVol, so PerFrame
        // does not take the fade for a changed setting and undo it.
        MusicSourceVolume(cap * Clamp01(_transitionTime / d));
        if (MusicSourceVolume() <= 0.001f) {
            // Set to exactly 0 so that the fade-in counts up from the start, without the small
            // overshoot of the last step.
            _transitionTime = 0.0f;
            MusicSourceVolume(0.0f);
            PlayMusicFromSource(_musicAudioSource, _bgmProperty.nextClip, 0.0f, _musicAudioSource->pitch);
        }
    } else {
        _transitionTime += dt;
        MusicSourceVolume(cap * Clamp01(_transitionTime / d));
        // Clamp01 ends at exactly 1, so the product reaches the cap itself and this test is met.
        // The clip is then started again at the position it has reached, which also makes it
        // current and clears the next one.
        if (MusicSourceVolume() >= cap) {
            SetBGMVolume(cap);
            PlayBackgroundMusic(_bgmProperty.nextClip, _musicAudioSource->time(), _savedPitch);
        }
    }
}

// A cross-fade follows the clip object: by name, one to another clip of the
// same name would never take a step and never end.
void AudioManager::CrossFadeBackgroundMusic() {
    if (_bgmProperty.musicTransition != MusicTransition::CrossFade || !_musicAudioSource.IsAlive() ||
        _musicAudioSource->clip == _bgmProperty.nextClip)
        return;
    const float cap = _musicVolCap;
    _transitionTime -= Vell::Time::deltaTime;
    // The two volumes add up to the cap throughout: with a cap of 0.8 and 2 s, after 0.5 s the old
    // clip is at 0.6 and the new one at 0.2.
    MusicSourceVolume(cap * Clamp01(_transitionTime / _bgmProperty.duration));
    _crossfadeSource->volume = Clamp01(cap - MusicSourceVolume());
    // ToggleBGMMute reaches the main source only, so the second one copies its mute flag at each
    // step.
    SetMute(_crossfadeSource, _musicAudioSource->mute);
    if (MusicSourceVolume() <= 0.001f) {
        SetBGMVolume(cap);
        // The main source takes over the new clip where the second source has got to. Position and
        // pitch are read as arguments here, before PlayBackgroundMusic destroys that source.
        PlayBackgroundMusic(_bgmProperty.nextClip, _crossfadeSource->time(), _crossfadeSource->pitch);
    }
}

// ---- clips and the playlist ----------------------------------------------------------

Vell::Task<AudioManager::ClipRef> AudioManager::LoadClip(AudioLoadType loadType, std::string path,
                                                         bool addToPlaylist, AudioType audioType) {
    switch (loadType) {
        case AudioLoadType::Url:
            return LoadClipFromUrl(std::move(path), audioType, addToPlaylist);
        case AudioLoadType::AA:
            return LoadClipFromAA(std::move(path), addToPlaylist);
        case AudioLoadType::Res:
            return LoadClipFromRes(std::move(path), addToPlaylist);
    }
    // A value outside the enum gives a finished task with an unset clip, which callers treat like
    // a failed load.
    return Vell::FromResult(ClipRef{});
}

Vell::Task<AudioManager::ClipRef> AudioManager::LoadClipFromRes(std::string path, bool addToPlaylist) {
    Ref<AudioManager> self = SelfAs<AudioManager>();
    auto handle = Vell::Resources::LoadAsync<Vell::AudioClip>(path);
    ClipRef clip;
    try {
        clip = co_await handle;
    } catch (const Vell::Exception&) {
        // A load that throws and one that finds nothing end alike: one logged error and an unset
        // clip, with no exception passed to the caller.
        clip.Reset();
    }
    if (!clip.IsSet()) {
        Vell::Log::Error("No audio clip found at '" + path +
                         "' in the built-in resources (searched: Resources/" + path + ")");
        co_return ClipRef{};
    }
    // The clip is returned even if the manager has gone meanwhile; only the playlist entry is left
    // out.
    if (addToPlaylist && self.IsAlive()) self->AddToPlaylist(clip, path, AudioLoadType::Res);
    co_return clip;
}

Vell::Task<AudioManager::ClipRef> AudioManager::LoadClipFromAA(std::string key, bool addToPlaylist) {
    Ref<AudioManager> self = SelfAs<AudioManager>();
    ClipRef clip;
    try {
        clip = co_await Oru::Core::Manager::ResManager::LoadAssetAsync<Vell::AudioClip>(key);
    } catch (const Vell::Exception&) {
        clip.Reset();
    }
    if (!clip.IsSet()) {
        Vell::Log::Error("No audio clip found for the key '" + key + "'");
        co_return ClipRef{};
    }
    // The key is stored with the clip because Unload gives this kind back by key and not by
    // object.
    if (addToPlaylist && self.IsAlive()) self->AddToPlaylist(clip, key, AudioLoadType::AA);
    co_return clip;
}

Vell::Task<AudioManager::ClipRef> AudioManager::LoadClipFromUrl(std::string audioUrl, AudioType audioType,
                                                                bool addToPlaylist) {
    (void)audioType;
    Ref<AudioManager> self = SelfAs<AudioManager>();
    const Vell::AudioClipDownload download = co_await Vell::DownloadAudioClip(audioUrl);
    if (download.connectionError)
        Vell::Log::Error("Error downloading audio clip at " + audioUrl + " : " + *download.connectionError);
    const ClipRef clip = download.clip;
    if (clip.IsSet() && addToPlaylist && self.IsAlive())
        self->AddToPlaylist(clip, audioUrl, AudioLoadType::Url);
    co_return clip;
}

void AudioManager::AddToPlaylist(const ClipRef& clip, const std::string& keyOrPath, AudioLoadType loadType) {
    AddToPlaylist(PlayListItem{keyOrPath, clip, loadType});
}

void AudioManager::AddToPlaylist(PlayListItem item) {
    if (!item.clip.IsSet()) return;
    for (const PlayListItem& i : _playlist)
        if (i.clip == item.clip) return;
    _playlist.push_back(std::move(item));
}

AudioManager::ClipRef AudioManager::GetClipFromPlaylist(const std::string& clipName) const {
    // The first entry of that name wins.
    for (const PlayListItem& i : _playlist)
        if (i.clip.IsSet() && i.clip->name() == clipName) return i.clip;
    return {};
}

void AudioManager::RemoveFromPlaylist(const ClipRef& clip) {
    if (!clip.IsSet() || !GetClipFromPlaylist(clip->name()).IsSet()) return;
    auto it = std::find_if(_playlist.begin(), _playlist.end(),
                           [&](const PlayListItem& i) { return i.clip == clip; });
    if (it == _playlist.end()) return;
    // Unload reads the entry's key and clip, so it has to come before the erase that destroys
    // them.
    Unload(*it);
    _playlist.erase(it);
    // New entries go to the end, so the list is in name order only right after a removal.
    std::sort(_playlist.begin(), _playlist.end(),
              [](const PlayListItem& a, const PlayListItem& b) { return a.clip->name() < b.clip->name(); });
}

void AudioManager::Unload(const PlayListItem& item) {
    switch (item.loadType) {
        case AudioLoadType::AA:
            Oru::Core::Manager::ResManager::Unload(item.keyOrPath);
            break;
        case AudioLoadType::Res:
            Vell::Resources::UnloadAsset(item.clip);
            break;
        // A downloaded clip came from neither loader, so no unload call is made for it.
        case AudioLoadType::Url:
            break;
    }
}

void AudioManager::EmptyPlaylist() {
    for (const PlayListItem& i : _playlist) Unload(i);
    _playlist.clear();
}

void AudioManager::LoadPlaylistFromRes(const std::string& path, bool overwrite) {
    const std::vector<ClipRef> clips = Vell::Resources::LoadAll<Vell::AudioClip>(path);
    // The old list is cleared only when something was found, so a path without clips leaves it as
    // it was. Every clip found is listed under the same path.
    if (!clips.empty() && overwrite) _playlist.clear();
    for (const ClipRef& c : clips) _playlist.push_back(PlayListItem{path, c, AudioLoadType::Res});
}

// ---- sound effects -----------------------------------------------------------------

Ref<Vell::GameObject> AudioManager::CreateSoundFx(const ClipRef& clip, Vell::Vector3 worldPos) {
    // One empty object serves as the template for all effects and is made again if it has been
    // destroyed.
    if (!_goTempAudio.IsAlive()) {
        _goTempAudio = Vell::GameObject::Create("TempAudio");
        _goTempAudio->transform()->SetParent(transform(), false);
    }
    Ref<Vell::GameObject> go =
        Oru::ObjectPool::ObjectPoolManager::Instance()->Spawn(_goTempAudio, transform());
    go->transform()->position(worldPos);
    // An object from the pool may have carried an effect before, so components are reused where
    // present and the source's settings are written anew each time.
    GetOrAddComponent<SoundEffect>(go);
    SourceRef source = GetOrAddComponent<Vell::AudioSource>(go);
    source->playOnAwake = false;
    source->spatialBlend = 0.0f;
    source->rolloffMode = Vell::AudioRolloffMode::Logarithmic;
    source->clip = clip;
    source->mute = !_soundFxOn;
    return go;
}

int AudioManager::IndexOfSoundFxPool(const std::string& sfxName, bool singleton) const {
    // Both the name and the flag have to match; -1 means no such effect.
    for (std::size_t i = 0; i < _sfxPool.size(); ++i)
        if (_sfxPool[i]->Name() == sfxName && _sfxPool[i]->_singleton == singleton)
            return static_cast<int>(i);
    return -1;
}

Ref<SoundEffect> AudioManager::StartEffect(const ClipRef& clip, Vell::Vector3 worldPos, bool loop,
                                           float volume, float pitch, bool singleton, float lifetime,
                                           Callback callback) {
    Ref<Vell::GameObject> go = CreateSoundFx(clip, worldPos);
    Ref<SoundEffect> e = go->GetComponent<SoundEffect>();
    SourceRef source = go->GetComponent<Vell::AudioSource>();
    source->loop = loop;
    source->volume = _soundFxVolume * volume;
    source->pitch = pitch;
    e->_singleton = singleton;
    e->_audioSource = source;
    e->_callback = std::move(callback);
    e->_duration = e->_time = lifetime;
    // The unscaled volume is kept beside the scaled one on the source, so SetSFXVolume can work
    // out the new level from it without rounding errors piling up.
    e->_originalVolume = volume;
    _sfxPool.push_back(e);
    source->Play();
    return e;
}

AudioManager::SourceRef AudioManager::PlaySFX(const ClipRef& clip, Vell::Vector3 worldPos, float duration,
                                              float volume, bool singleton, float pitch, Callback callback) {
    if (duration <= 0 || !clip.IsSet()) return {};
    // Always looks for a shared effect, whatever the request's own flag.
    if (const int i = IndexOfSoundFxPool(clip->name(), true); i >= 0) {
        // A shared effect of this clip's name is prolonged instead of doubled: its remaining time
        // starts again at the full duration, while its volume, pitch, position and callback stay
        // those of the first request.
        _sfxPool[i]->_duration = _sfxPool[i]->_time = duration;
        return _sfxPool[i]->_audioSource;
    }
    // The source loops only when the clip is shorter than the wanted time: a 2 s clip asked for 5
    // s loops and is cut off in its third round, while a 5 s clip asked for 2 s plays once and is
    // cut.
    return StartEffect(clip, worldPos, clip->length() < duration, volume, pitch, singleton, duration,
                       std::move(callback))
        ->_audioSource;
}

AudioManager::SourceRef AudioManager::RepeatSFX(const ClipRef& clip, Vell::Vector3 worldPos, int repeat,
                                                float volume, bool singleton, float pitch,
                                                Callback callback) {
    if (!clip.IsSet()) return {};
    if (repeat == 0) return PlayOneShot(clip, worldPos, volume, pitch, std::move(callback));
    // A negative count repeats without end; 3 repeats of a 2 s clip give a lifetime of 6 s. A
    // count of 0 has already gone to PlayOneShot.
    const float lifetime = repeat < 0 ? kInfinity : clip->length() * static_cast<float>(repeat);
    if (const int i = IndexOfSoundFxPool(clip->name(), true); i >= 0) {
        _sfxPool[i]->_duration = _sfxPool[i]->_time = lifetime;
        return _sfxPool[i]->_audioSource;
    }
    return StartEffect(clip, worldPos, true, volume, pitch, singleton, lifetime, std::move(callback))
        ->_audioSource;
}

AudioManager::SourceRef AudioManager::PlayOneShot(const ClipRef& clip, Vell::Vector3 worldPos, float volume,
                                                  float pitch, Callback callback) {
    if (!clip.IsSet()) return {};
    // A source at another pitch ends sooner or later than the clip's length.
    const float rate = std::abs(pitch);
    // A 3 s clip at pitch 2 lasts 1.5 s. The sign only sets the direction, so the absolute value
    // counts, and a pitch of 0 falls back to the clip's length instead of dividing by zero.
    const float lifetime = rate > 0.0f ? clip->length() / rate : clip->length();
    return StartEffect(clip, worldPos, false, volume, pitch, false, lifetime, std::move(callback))
        ->_audioSource;
}

Vell::Task<AudioManager::SourceRef> AudioManager::PlaySFX(std::string clipPath, Vell::Vector3 worldPos,
                                                          float duration, float volume, bool singleton,
                                                          float pitch, Callback callback,
                                                          AudioLoadType loadType) {
    // The three path overloads share this pattern: hold the manager by reference, load, and return
    // an unset source if it has gone, in which case the callback never runs. A failed load passes
    // an unset clip on, which the clip overload answers with an unset source.
    Ref<AudioManager> self = SelfAs<AudioManager>();
    ClipRef clip = co_await LoadClip(loadType, clipPath, true, AudioType::OGGVORBIS);
    if (!self.IsAlive()) co_return SourceRef{};
    co_return self->PlaySFX(clip, worldPos, duration, volume, singleton, pitch, std::move(callback));
}

Vell::Task<AudioManager::SourceRef> AudioManager::RepeatSFX(std::string clipPath, Vell::Vector3 worldPos,
                                                            int repeat, float volume, bool singleton,
                                                            float pitch, Callback callback,
                                                            AudioLoadType loadType) {
    Ref<AudioManager> self = SelfAs<AudioManager>();
    ClipRef clip = co_await LoadClip(loadType, clipPath, true, AudioType::OGGVORBIS);
    if (!self.IsAlive()) co_return SourceRef{};
    co_return self->RepeatSFX(clip, worldPos, repeat, volume, singleton, pitch, std::move(callback));
}

Vell::Task<AudioManager::SourceRef> AudioManager::PlayOneShot(std::string clipPath, Vell::Vector3 worldPos,
                                                              float volume, float pitch, Callback callback,
                                                              AudioLoadType loadType) {
    Ref<AudioManager> self = SelfAs<AudioManager>();
    ClipRef clip = co_await LoadClip(loadType, clipPath, true, AudioType::OGGVORBIS);
    if (!self.IsAlive()) co_return SourceRef{};
    co_return self->PlayOneShot(clip, worldPos, volume, pitch, std::move(callback));
}

// Pausing costs an effect none of its lifetime, since ManageSoundEffects counts down only while
// its source plays.
void AudioManager::PauseAllSFX() {
    for (const Ref<SoundEffect>& e : _sfxPool)
        if (e->_audioSource.IsAlive() && e->_audioSource->isPlaying()) e->_audioSource->Pause();
}

void AudioManager::ResumeAllSFX() {
    for (const Ref<SoundEffect>& e : _sfxPool)
        if (e->_audioSource.IsAlive() && !e->_audioSource->isPlaying()) e->_audioSource->UnPause();
}

void AudioManager::ReleaseEffectClip(const Ref<SoundEffect>& ending) {
    // Tests IsSet and not IsAlive because StopSFX and StopAllSFX call this after Destroy, and the
    // clip still has to be read from the source.
    if (!ending->_audioSource.IsSet()) return;
    const ClipRef clip = ending->_audioSource.get()->clip;
    if (!clip.IsSet()) return;
    // A clip stays loaded while it is the current or next music or while another listed effect
    // holds it. One that is not in the playlist is left alone too, since RemoveFromPlaylist does
    // not find it.
    if (clip == _bgmProperty.currentClip || clip == _bgmProperty.nextClip) return;
    for (const Ref<SoundEffect>& e : _sfxPool)
        if (e != ending && e->_audioSource.IsSet() && e->_audioSource.get()->clip == clip) return;
    RemoveFromPlaylist(clip);
}

void AudioManager::StopSFX(const SourceRef& source) {
    for (auto it = _sfxPool.rbegin(); it != _sfxPool.rend(); ++it) {
        if ((*it)->_audioSource != source) continue;
        // A copy, because the erase below ends the list's own reference while the effect is still
        // needed.
        const Ref<SoundEffect> e = *it;
        // A reverse iterator's base points one element further on, so the base of the next one is
        // this very element. No callback is run for an effect stopped here.
        _sfxPool.erase(std::next(it).base());
        if (source.IsAlive()) source->Stop();
        Vell::Object::Destroy(e->gameObject());
        ReleaseEffectClip(e);
        return;
    }
}

void AudioManager::StopAllSFX() {
    // The list is taken over whole before the loop, so the check for other users in
    // ReleaseEffectClip does not count the effects being stopped here.
    const std::vector<Ref<SoundEffect>> effects = std::move(_sfxPool);
    _sfxPool.clear();
    for (const Ref<SoundEffect>& e : effects) {
        if (!e->_audioSource.IsAlive()) continue;
        e->_audioSource->Stop();
        Vell::Object::Destroy(e->gameObject());
        ReleaseEffectClip(e);
    }
    if (_goTempAudio.IsSet()) Oru::ObjectPool::ObjectPoolManager::Instance()->RemovePool(_goTempAudio);
}

void AudioManager::ManageSoundEffects() {
    for (std::size_t k = _sfxPool.size(); k-- > 0;) {
        // Held by value, so the effect survives the callback and the erase below.
        const Ref<SoundEffect> e = _sfxPool[k];
        const SourceRef& source = e->_audioSource;
        float t = e->_time;
        const bool playing = source.IsAlive() && source->isPlaying();
        if (playing && t != kInfinity) {
            // Unscaled time is used, so effects run out at the same pace when the game's time is
            // slowed or stopped, while the music fades follow the scaled time.
            t -= Vell::Time::unscaledDeltaTime;
            e->_time = t;
        }
        // Also catches a source that ended by itself a little early: not playing, back at position
        // 0 and with at most 0.09 s left. A paused source usually stands further on and is not
        // taken for finished.
        const bool possiblyFinished =
            source.IsAlive() && !playing && std::abs(source->time() - 0.0f) < 0.0001f && e->_time <= 0.09f;
        if (!(t <= 0.0001f || possiblyFinished)) continue;
        if (source.IsAlive()) source->Stop();
        if (e->_callback) e->_callback();
        // The callback may have changed the list: take this very effect out.
        auto it = std::find(_sfxPool.begin(), _sfxPool.end(), e);
        // If the callback has already stopped this effect, it is no longer listed and its object
        // has been given to Destroy, so it must not go back to the pool.
        if (it != _sfxPool.end()) {
            _sfxPool.erase(it);
            if (e.IsAlive()) Oru::ObjectPool::ObjectPoolManager::Instance()->Recycle(e->gameObject());
            ReleaseEffectClip(e);
        }
        // The callback may have changed the list, which makes the index unreliable, so the pass
        // ends here and the remaining effects are looked at in the next one.
        return;
    }
}

}  // namespace Oru::Core::Audio
