/*
 * Renders a key as text for error messages: strings in quotes, integers bare.
 */
#include "App/Config/OrderedMap.h"

namespace cfg {

std::string KeyText(std::string_view k) {
    std::string s;
    s.reserve(k.size() + 2);
    s += '"';
    s += k;
    s += '"';
    return s;
}
std::string KeyText(std::int64_t k) {
    return std::to_string(k);
}

}  // namespace cfg
