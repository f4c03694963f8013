#pragma once
#include "App/Config/Gen/Records.h"
#include "Oru/Core/UI/UIViewParam.h"

namespace App::Runtime::Common {

// The draw-rate popup of a pool; the shop's and the wish box's screens open it.
class LotteryRateViewParam : public Oru::Core::UI::UIViewParam {
public:
    cfg::CardPoolType CardPoolType = cfg::CardPoolType::EquipPool;
};

}  // namespace App::Runtime::Common
