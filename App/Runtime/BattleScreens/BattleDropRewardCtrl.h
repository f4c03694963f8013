#pragma once
#include <string>

#include "App/Runtime/BattleModes/BattleModeEvents.h"
#include "App/Runtime/BattleModes/IBaseBattleSystem.h"
#include "Oru/Core/EventSystems/IUnregister.h"
#include "Vell/Async/Task.h"
#include "Vell/Core/GameObject.h"

namespace App::Runtime::BattleScreens {

// Shows a battle progress reward's items falling from above the view, spread
// left and right of its centre, one icon per distinct item.
class BattleDropRewardCtrl final : public BattleModes::IBattleDropRewardCtrl {
public:
    static constexpr const char* RewardRoot = "Assets/BuildOnlyAssets/DropReward/RewardRoot.prefab";

    Vell::Ref<Vell::GameObject> GmeRoot;
    bool IsInit = false;

    ~BattleDropRewardCtrl() override;
    Vell::Task<void> Init() override;
    void Disable() override;
    void ShowDropRewardItem(const BattleModes::ShowDropRewardItem& e);

private:
    Oru::Core::EventSystems::UnregisterHandle handle_;
};

}  // namespace App::Runtime::BattleScreens
