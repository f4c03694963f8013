#include "App/Config/OrderedMap.h"

namespace cfg {

std::string KeyText(const std::string& k) {
    return "\"" + k + "\"";
}
std::string KeyText(std::int64_t k) {
    return std::to_string(k);
}

}  // namespace cfg
