#pragma once
#include <cstddef>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

// Outside JSON (channel SDK callbacks, server-given payment data) read member
// by member, so that a wrong type is refused instead of thrown.
namespace Oru::App::Pay::JsonMembers {

using Json = nlohmann::ordered_json;

inline constexpr std::size_t kMaxTextBytes = 64 * 1024;

// An object, or none for oversized, malformed or non-object text.
std::optional<Json> ParseObject(std::string_view text);

// Each reads the member into `out` when present (absent or null leaves it);
// false when it has the wrong type or does not fit.
bool Member(const Json& j, const char* name, bool& out);
bool Member(const Json& j, const char* name, std::string& out);
bool Member(const Json& j, const char* name, std::int32_t& out);
bool Member(const Json& j, const char* name, double& out);

}  // namespace Oru::App::Pay::JsonMembers
