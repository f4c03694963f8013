#pragma once
#include <cstdint>
#include <string>

#include "App/Config/Gen/Records.h"

namespace cfg::Rules {

// Cents / 100 as the screens show it, from whole numbers so that no price
// is off by a float's rounding: 600 "6", 650 "6.5", 648 "6.48".
std::string PriceText(std::int64_t cents);
inline std::string PriceText(const Mall::ProductCfg& product) {
    return PriceText(product.Cents);
}

}  // namespace cfg::Rules
