#pragma once
#include <array>
#include <string>

#include "App/Runtime/Battle/Logic/Scene/BattleInstance.h"
#include "Vell/Async/Task.h"
#include "Vell/Core/Object.h"

namespace App::Runtime::Battle {

enum class FFUIPoputTextType : int {
    EnemyHurt = 0,
    Heal = 1,
    PlayerHurt = 2,
    PlayerCrit = 3,
    EnemyCrit = 4,
    ExclusiveSkill = 5,
    ExclusiveSkillCrit = 6,
    CommonSkill = 7,
    CommonSkillCrit = 8,
    Dodge = 9,
    Buff = 10,
};
const char* NameOf(FFUIPoputTextType t);

// The drawn battle scene: the scene component's effects, wall effects, camera
// shake, freeze-frame speed and damage-number fonts. None of it changes the
// simulation.
class BattleSceneView : public BattleInstance {
public:
    ObjectAgent* LeftWallObject = nullptr;
    ObjectAgent* RightWallObject = nullptr;
    int LastSpeedRatio = -1;
    std::array<Vell::Ref<Vell::Object>, 11> UIPoputTextFonts{};

    void PlayEffect(const std::string& name, Vell::Vector3 pos, Vell::Vector3 dir,
                    Vell::Vector3 scale) override;
    ObjectAgent* PlayEffectAgent(const std::string& name, Vell::Vector3 pos, Vell::Vector3 dir,
                                 Vell::Vector3 scale);
    void PlayEffect(const std::string& name, const TSVector& pos, const TSVector& dir);
    void CreateWallEffect(const std::string& effectName, Vell::Vector3 wpos, Vell::Vector3 wdir,
                          int leftOrRight);
    void ClearWallEffect() override;
    void ShakeCamera(int shakeTime, int shakeRangeX, int shakeRangeY);
    void FreezeFrameShow(int speedRatio) { LastSpeedRatio = speedRatio; }
    void ResumeFrameShow() {
        if (LastSpeedRatio >= 0 && LastSpeedRatio != 10000) LastSpeedRatio = 10000;
    }

    // Loads the eleven fonts one after another; a failed load ends it.
    Vell::Task<void> InitBattleFonts();
    Vell::Ref<Vell::Object> GetBattleFont(FFUIPoputTextType type) const;
    void ClearBattleFonts() override;
};

}  // namespace App::Runtime::Battle
