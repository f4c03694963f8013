#pragma once
#include <cstdint>

namespace App::Runtime::Common {

// Item ids the client fixes instead of looking them up by flag; the design data keeps its
// "Gold", "JLMedicine" and "PhoenixFire" items on them.
namespace ItemIDFlag {
inline constexpr std::int32_t Gold = 100001;
inline constexpr std::int32_t JLMedicine = 100021;
inline constexpr std::int32_t PhoenixFire = 100022;
}  // namespace ItemIDFlag

}  // namespace App::Runtime::Common
