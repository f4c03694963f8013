#pragma once
#include <cstdint>
#include <vector>

namespace App::Runtime::Growth {

struct CheatsIntensifySuccessEvent {};
// The ids of the reply's books, in reply order, those not owned included.
struct CheatsOneKeyIntensifySuccessEvent {
    std::vector<std::int32_t> SuccessUpLevelCheats;
};

}  // namespace App::Runtime::Growth
