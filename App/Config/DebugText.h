#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "App/Config/OrderedMap.h"
#include "App/Config/TableBuffer.h"

namespace cfg::DebugText {

// The field texts of a record's debug text.
inline std::string Of(std::int32_t v) {
    return std::to_string(v);
}
inline std::string Of(std::int64_t v) {
    return std::to_string(v);
}
inline std::string Of(bool v) {
    return v ? "True" : "False";
}
std::string Of(float v);
std::string Of(double v);
inline std::string Of(const Text& v) {
    return v.str();
}
inline std::string Of(const std::string& v) {
    return v;
}
std::string Of(const Vector2& v);
std::string Of(const Vector3& v);
// An enum by member name, or by number when no member has the value.
inline std::string Enum(const char* name, std::int32_t value) {
    return name ? name : std::to_string(value);
}

}  // namespace cfg::DebugText
