#pragma once
#include <string>

#include "App/Runtime/Battle/Controllers/ShowDropRewardItem.h"
#include "Oru/Core/EventSystems/IUnregister.h"
#include "Vell/Async/Task.h"
#include "Vell/Core/GameObject.h"

namespace App::Runtime::Battle::Controllers {

// Shows a battle progress reward's items falling from above the view, spread
// left and right of its centre, one icon per distinct item.
class BattleDropRewardCtrl final {
public:
    static constexpr const char* RewardRoot = "Assets/BuildOnlyAssets/DropReward/RewardRoot.prefab";

    Vell::Ref<Vell::GameObject> GmeRoot;
    bool IsInit = false;

    BattleDropRewardCtrl() = default;
    BattleDropRewardCtrl(const BattleDropRewardCtrl&) = delete;
    BattleDropRewardCtrl& operator=(const BattleDropRewardCtrl&) = delete;
    ~BattleDropRewardCtrl();
    Vell::Task<void> Init();
    void Disable();
    void ShowDropRewardItem(const Controllers::ShowDropRewardItem& e);

private:
    Oru::Core::EventSystems::UnregisterHandle handle_;
};

}  // namespace App::Runtime::Battle::Controllers
