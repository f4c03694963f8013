#pragma once
#include <cstdint>
#include <string>

namespace App::Runtime::Common {

// A price in cents as yuan, exact: 648 -> "6.48", 650 -> "6.5", 600 -> "6", 99 -> "0.99". Every screen that
// shows a real-money price uses this, so two screens never round the same product differently.
std::string PriceText(std::int64_t cents);

}  // namespace App::Runtime::Common
