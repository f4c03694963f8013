/*
 * Formats numbers and vectors for debug text: scalars with the fewest digits, from six up, that
 * read back to the same value, vector parts with two decimals.
 */
#include "App/Config/DebugText.h"

#include <cstdio>

namespace cfg::DebugText {

namespace {
std::string Shortest(double v) {
    char buf[40];
    // NaN never equals itself, so it runs to 17 and still prints as text.
    for (int precision = 6; precision <= 17; ++precision) {
        std::snprintf(buf, sizeof buf, "%.*g", precision, v);
        if (std::strtod(buf, nullptr) == v) break;
    }
    return buf;
}
std::string Fixed2(float v) {
    char buf[48];
    std::snprintf(buf, sizeof buf, "%.2f", static_cast<double>(v));
    return buf;
}
}  // namespace

std::string Of(float v) {
    char buf[40];
    for (int precision = 6; precision <= 9; ++precision) {
        std::snprintf(buf, sizeof buf, "%.*g", precision, static_cast<double>(v));
        // Compared as float: as a double, 0.1f would need many more digits.
        if (std::strtof(buf, nullptr) == v) break;
    }
    return buf;
}
std::string Of(double v) {
    return Shortest(v);
}
std::string Of(const Vector2& v) {
    return "(" + Fixed2(v.x) + ", " + Fixed2(v.y) + ")";
}
std::string Of(const Vector3& v) {
    return "(" + Fixed2(v.x) + ", " + Fixed2(v.y) + ", " + Fixed2(v.z) + ")";
}

}  // namespace cfg::DebugText
