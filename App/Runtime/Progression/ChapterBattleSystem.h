#pragma once
#include <cstdint>
#include <functional>
#include <memory>

#include "App/Runtime/Battle/Logic/Records/BattleRoleData.h"
#include "App/Runtime/Common/IClearData.h"
#include "App/Runtime/Progression/ChapterBattleFlow.h"
#include "App/Runtime/Progression/IBattleModeState.h"
#include "Oru/Core/Architecture/AbstractBases.h"
#include "Vell/Core/GameObject.h"

namespace App::Runtime::Progression {

// The normal chapter battle: enters the battle scene, runs the chapter's
// clock over the simulation, reports the result and leaves the scene.
class ChapterBattleSystem final : public Oru::Core::Architecture::AbstractSystem,
                                  public IChapterBattleMode,
                                  public Common::IClearData {
public:
    ~ChapterBattleSystem() override;

    // False, touching nothing, while a battle runs; false, leaving no battle
    // behind, when the entry fails.
    bool EnterBattle(std::int32_t ChapterId, bool IsQuickBattle, int seed);
    // Leaves the scene; the main screen comes back through the exit event.
    void ExitBattle();

    bool IsRunning() const override { return isRunning_; }
    bool IsBattle() const override { return root_.IsAlive(); }
    bool IsBattleReady() const override { return logic_ != nullptr && !ended_; }
    std::int32_t ChapterId() const override { return chapterId_; }
    bool IsQuickBattle() const override { return isQuickBattle_; }
    double TotalTime() const override;
    std::int32_t BattleResult() const override { return battleResult_; }
    std::int64_t GoldGain() const override;

    Battle::Logic* GetLogic() const { return logic_; }
    const ChapterBattleFlow* Flow() const { return flow_.get(); }

    void ClearData() override;

protected:
    void OnInit() override {}

private:
    void OnResult(ChapterBattleFlow::Result r);
    void Teardown();

    bool isRunning_ = false;
    bool isQuickBattle_ = false;
    bool ended_ = false;
    std::int32_t chapterId_ = 0;
    std::int32_t battleResult_ = 999;
    Vell::Ref<Vell::GameObject> root_;
    Battle::Logic* logic_ = nullptr;
    std::unique_ptr<ChapterBattleFlow> flow_;
};

}  // namespace App::Runtime::Progression
