#pragma once
#include <cstdint>
#include <string>

#include "App/Protobuf/App.pb.h"

namespace App::Runtime::Common {

// One item as the server last described it.
struct ItemData {
    std::int64_t ItemSid = 0;
    std::int32_t ItemId = 0;
    std::int64_t ItemNum = 0;  // absolute, never a delta
    std::string Falg;
    std::string ChangeType;
    std::string Reason;

    static ItemData ToItemData(const ::App::ItemInfoData& info);
};

}  // namespace App::Runtime::Common
