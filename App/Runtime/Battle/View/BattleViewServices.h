#pragma once
#include <functional>
#include <string>

#include "App/Runtime/Battle/Logic/Views/BattleViews.h"
#include "App/Runtime/Battle/View/AudioManagerExtend.h"

namespace App::Runtime::Battle {

// The drawn battle's sounds and teardown for the simulation: battle sounds
// through the clip cache, the cache and the resource record at teardown. The
// role views' shared bars and effect assets and the object pool are cleared
// through the hooks their owners install.
class BattleViewServices : public IBattleSound, public IBattleTeardown {
public:
    explicit BattleViewServices(IBattleAudio* audio = nullptr) : audio_(audio) {}

    void PlayBattleSound(const std::string& name) override {
        if (audio_ != nullptr) AudioManagerExtend::PlayBattleSound(*audio_, name);
    }
    void ClearFloatingBars() override {
        if (clearFloatingBars) clearFloatingBars();
    }
    void ClearEffectAssets() override {
        if (clearEffectAssets) clearEffectAssets();
    }
    // The scene's background goes with the battle's resources, so that the
    // resource record dumped next finds its copy released.
    void ClearBattleResources() override {
        if (clearBattleResources) clearBattleResources();
        if (clearBackground) clearBackground();
    }
    void ClearSoundCache() override { AudioManagerExtend::ClearCache(); }
    void UnloadUnusedAssets() override;
    void DumpResRecord() override;

    std::function<void()> clearFloatingBars, clearEffectAssets, clearBattleResources, clearBackground;

private:
    IBattleAudio* audio_;
};

}  // namespace App::Runtime::Battle
