#pragma once
#include <string>

namespace App::Runtime::Common {

// Buys a paid package through the mall; while the mall is not installed the
// purchase is logged and dropped.
void PayBuyProduct(const std::string& packageId);

}  // namespace App::Runtime::Common
