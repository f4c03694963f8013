#pragma once
#include <functional>
#include <optional>

#include "App/Runtime/BattleModes/IBaseBattleSystem.h"

namespace App::Runtime::System {
class ChapterBattleSystemBase;
}  // namespace App::Runtime::System

namespace App::Runtime::Progression {

// The level-up panel where no battle view supplies one: offers each owed
// cheat or skill pick to the progression hooks' responder, the battle paused
// meanwhile. A choice is an input of the next tick, so a battle runs the same
// whenever the responder answers.
class LevelUpPicks final : public BattleModes::IBattleLevelUpPanelCtrl {
public:
    void Init(BattleModes::IBaseBattleSystem& battle, BattleModes::IBattleCheatsShopCtrl& cheats,
              BattleModes::IBattleSkillShopCtrl& skills) override;
    void Update(Vell::FP fixedDeltaTime) override;
    void Disable() override;
    // After the tick's elements have moved: an owed pick is offered only
    // then, so its pause falls between two ticks.
    void AfterTick();

private:
    enum class Kind { Cheat, Skill };
    void Offer(Kind kind);

    System::ChapterBattleSystemBase* battle_ = nullptr;
    bool open_ = false;
    Kind kind_ = Kind::Cheat;
    std::optional<Kind> due_;
    std::optional<int> chosen_;
    // Offers made in this battle; an answer to an older one is dropped.
    int offer_ = 0;
};

}  // namespace App::Runtime::Progression
