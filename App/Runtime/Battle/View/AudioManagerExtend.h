#pragma once
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>

#include "Vell/Core/Ref.h"
#include "Vell/Platform/Audio/AudioClip.h"

namespace App::Runtime::Battle {

// Where battle sounds play: the framework's audio manager plays a clip once.
class IBattleAudio {
public:
    IBattleAudio() = default;
    IBattleAudio(const IBattleAudio&) = delete;
    IBattleAudio& operator=(const IBattleAudio&) = delete;
    virtual ~IBattleAudio() = default;
    virtual void PlayOneShot(const Vell::Ref<Vell::AudioClip>& clip) = 0;

    // Held weakly by loads in flight: a clip that arrives after its target
    // has gone is cached and not played.
    std::weak_ptr<void> Life() const { return life_; }

private:
    std::shared_ptr<void> life_ = std::make_shared<char>();
};

// The game's battle sounds: the framework's audio manager, looked up at each
// play, as it can go and come back between battles.
class FrameworkBattleAudio final : public IBattleAudio {
public:
    static FrameworkBattleAudio& Instance();
    void PlayOneShot(const Vell::Ref<Vell::AudioClip>& clip) override;
};

// Battle sounds with a process-wide clip cache.
class AudioManagerExtend {
public:
    static constexpr const char* CombatSoundPath = "Sound/combat";

    using Loader =
        std::function<void(const std::string& address, std::function<void(Vell::Ref<Vell::AudioClip>)>)>;
    using Unloader = std::function<void(const std::string& address)>;

    // A name without "Sound/" is taken under "Sound/combat".
    static void PlayBattleSound(IBattleAudio& audioManager, const std::string& name);
    static void LoadAndPlayBattleSound(IBattleAudio& audioManager, const std::string& strAudioPath);
    static void ClearCache();

    // The resource manager by default; tests put fakes here.
    static void SetLoader(Loader loader, Unloader unloader);
    static std::size_t CachedCount();
};

}  // namespace App::Runtime::Battle
