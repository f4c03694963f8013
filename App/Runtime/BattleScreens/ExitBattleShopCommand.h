#pragma once
#include "App/Runtime/Battle/Logic/Events/BattleEvents.h"
#include "Oru/Core/Architecture/AbstractBases.h"

namespace App::Runtime::BattleScreens {

// The skill shop has closed: the battle screen shows what was learnt.
class ExitBattleShopCommand final : public Oru::Core::Architecture::AbstractCommand<> {
protected:
    void OnExecute() override { SendEvent(Battle::ExitSkillShopEvent{}); }
};

}  // namespace App::Runtime::BattleScreens
