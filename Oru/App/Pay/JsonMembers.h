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

// A record read member by member (the first failing member fails it all).
template <class T>
std::optional<T> Read(std::string_view text) {
    const std::optional<Json> j = ParseObject(text);
    T record;
    if (!j || !ReadMembers(*j, record)) return std::nullopt;
    return record;
}

template <class T>
std::string Write(const T& record) {
    Json j;
    to_json(j, record);
    return j.dump();
}

}  // namespace Oru::App::Pay::JsonMembers

// Declares, in the record's namespace, its writer (every field, under its own
// name, in this order) and its reader (each field through Member).
#define ORU_JSON_RECORD(Type, ...)                                                                          \
    inline void to_json(::Oru::App::Pay::JsonMembers::Json& nlohmann_json_j, const Type& nlohmann_json_t) { \
        NLOHMANN_JSON_EXPAND(NLOHMANN_JSON_PASTE(NLOHMANN_JSON_TO, __VA_ARGS__))                            \
    }                                                                                                       \
    inline bool ReadMembers(const ::Oru::App::Pay::JsonMembers::Json& nlohmann_json_j,                      \
                            Type& nlohmann_json_t) {                                                        \
        bool ok = true;                                                                                     \
        NLOHMANN_JSON_EXPAND(NLOHMANN_JSON_PASTE(ORU_JSON_READ_MEMBER, __VA_ARGS__))                        \
        return ok;                                                                                          \
    }
#define ORU_JSON_READ_MEMBER(field) \
    ok = ok && ::Oru::App::Pay::JsonMembers::Member(nlohmann_json_j, #field, nlohmann_json_t.field);
