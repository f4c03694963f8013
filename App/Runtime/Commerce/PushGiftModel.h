#pragma once
#include <cstdint>
#include <memory>
#include <optional>

#include "Oru/Core/Architecture/AbstractBases.h"
#include "Oru/Core/UI/UIViewParam.h"
#include "Vell/Lang/OrderedMap.h"

namespace App::Runtime::Commerce {

// One push gift as the client keeps it; times are Unix seconds.
class PushGiftDataInfo {
public:
    std::int32_t GiftId = 0;
    double ActivateUnixTime = 0;
    bool IsNeedPopup = false;
    double EndTime = 0;
    std::int32_t Count = 0;
    bool IsBuy = false;
    std::int32_t RewardId = 0;
};

// Records are shared: a queued popup keeps the record it was made for.
using PushGiftRecord = std::shared_ptr<PushGiftDataInfo>;

class PushGiftPopupViewParam : public Oru::Core::UI::UIViewParam {
public:
    PushGiftRecord Data;
};

// The server's list of the player's push gifts, in the order of its last reply.
class PushGiftModel final : public Oru::Core::Architecture::AbstractModel {
public:
    // Empty until the first rebuild creates it.
    std::optional<Vell::Lang::OrderedMap<std::int32_t, PushGiftRecord>> PushGiftDict;

    void InitData();

protected:
    void OnInit() override {}
};

}  // namespace App::Runtime::Commerce
