#include "App/Runtime/Commerce/MallModel.h"

#include <algorithm>
#include <limits>

#include "Oru/App/Storage/StorageManager.h"

namespace App::Runtime::Commerce {

void MallModel::AfterBuyUseRMB(std::int32_t price) {
    // The total stops at the ends of its range instead of wrapping.
    const std::int64_t total = std::int64_t{_cumulativeCharge} + price;
    _cumulativeCharge = static_cast<std::int32_t>(std::clamp<std::int64_t>(
        total, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()));
    _cumulativeChargeEvent.CumulativeCharge = _cumulativeCharge;
    SendEvent(_cumulativeChargeEvent);
    _data.CumulativeCharge = _cumulativeCharge;
    Oru::App::Storage::StorageManager::SaveData(true);
}

}  // namespace App::Runtime::Commerce
