#pragma once
#include <cstdint>
#include <optional>
#include <vector>

#include "App/Config/Gen/Records.h"
#include "App/Protobuf/App.pb.h"

namespace App::Runtime::Common {

// One cell of a reward grid.
struct CommonGainRewardItem {
    std::int32_t Type = 0;
    // The server's whole sid for equipment and heroes, else the item id.
    std::int64_t ShowTipID = 0;
    std::int64_t Uid = 0;
    std::int32_t Cid = 0;
    std::int64_t Count = 0;
    // The record the cell was made from.
    std::optional<::App::ItemInfoData> Data;
    const cfg::Items::ItemCfg* ItemCfg = nullptr;
    bool IsNew = false;
    std::optional<std::vector<std::int32_t>> SpecialIds;
    bool IsFirstPassReward = false;
};

}  // namespace App::Runtime::Common
