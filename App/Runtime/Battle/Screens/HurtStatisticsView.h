#pragma once
#include "App/Runtime/Common/FeatureQueries.h"
#include "Oru/Core/UI/UIViewParam.h"

namespace App::Runtime::Battle::Screens {

class HurtStatisticsViewParam : public Oru::Core::UI::UIViewParam {
public:
    Common::IBaseBattleSystem* BaseBattleSystem = nullptr;
};

// Opens the damage statistics of a battle over whatever is shown.
void OpenHurtStatistics(Common::IBaseBattleSystem* battle);

}  // namespace App::Runtime::Battle::Screens
