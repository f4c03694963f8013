/*
 * Plays battle sounds through a clip cache shared by the whole process. A request turns its name
 * into an address and plays a cached clip at once; otherwise the load's completion caches the clip
 * and then plays it on the target that asked. Cache, loader and unloader live in one state object,
 * which an engine reset replaces with an empty one.
 */
#include "App/Runtime/Battle/View/AudioManagerExtend.h"

#include <fmt/format.h>

#include "Oru/Core/Audio/AudioManager.h"
#include "Oru/Core/Manager/Services/ResManager.h"
#include "Vell/Core/Engine.h"
#include "Vell/Core/Log.h"

namespace App::Runtime::Battle {

namespace {

struct State {
    std::unordered_map<std::string, Vell::Ref<Vell::AudioClip>> cache;
    AudioManagerExtend::Loader loader;
    AudioManagerExtend::Unloader unloader;
};

State& S() {
    static State s;
    // The inner static registers the hook on the first call only, not on each access.
    static const bool hooked = [] {
        Vell::Engine::AddResetHook([] { S() = State{}; });
        return true;
    }();
    (void)hooked;
    return s;
}

void Load(const std::string& address, std::function<void(Vell::Ref<Vell::AudioClip>)> done) {
    if (S().loader) {
        S().loader(address, std::move(done));
        return;
    }
    Oru::Core::Manager::ResManager::LoadAssetAsync<Vell::AudioClip>(address, std::move(done));
}

}  // namespace

void AudioManagerExtend::PlayBattleSound(IBattleAudio& audioManager, const std::string& name) {
    // For example, "hit" becomes "Sound/combat/hit", while a name that contains "Sound/" anywhere
    // is used as it stands.
    const std::string path =
        name.find("Sound/") == std::string::npos ? fmt::format("{0}/{1}", CombatSoundPath, name) : name;
    if (auto it = S().cache.find(path); it != S().cache.end()) {
        audioManager.PlayOneShot(it->second);
        return;
    }
    LoadAndPlayBattleSound(audioManager, path);
}

void AudioManagerExtend::LoadAndPlayBattleSound(IBattleAudio& audioManager, const std::string& strAudioPath) {
    IBattleAudio* target = &audioManager;
    Load(strAudioPath, [target, life = audioManager.Life(), strAudioPath](Vell::Ref<Vell::AudioClip> clip) {
        // A sound that cannot be loaded is neither played nor cached; the
        // next request tries again.
        if (!clip.IsAlive()) return;
        // Two loads of one address may both finish; try_emplace keeps the first clip, and each
        // load still plays the clip it received.
        S().cache.try_emplace(strAudioPath, clip);
        if (const std::shared_ptr<void> alive = life.lock()) target->PlayOneShot(clip);
    });
}

FrameworkBattleAudio& FrameworkBattleAudio::Instance() {
    static FrameworkBattleAudio* audio = new FrameworkBattleAudio();
    return *audio;
}

void FrameworkBattleAudio::PlayOneShot(const Vell::Ref<Vell::AudioClip>& clip) {
    if (auto audio = Oru::Core::Audio::AudioManager::Instance(); audio.IsAlive()) audio->PlayOneShot(clip);
}

void AudioManagerExtend::ClearCache() {
    for (const auto& [address, clip] : S().cache) {
        if (S().unloader) {
            S().unloader(address);
        } else {
            Oru::Core::Manager::ResManager::Unload(address);
        }
    }
    S().cache.clear();
}

// Clips already cached stay, and a later ClearCache releases them through the unloader set here.
void AudioManagerExtend::SetLoader(Loader loader, Unloader unloader) {
    S().loader = std::move(loader);
    S().unloader = std::move(unloader);
}

std::size_t AudioManagerExtend::CachedCount() {
    return S().cache.size();
}

}  // namespace App::Runtime::Battle
