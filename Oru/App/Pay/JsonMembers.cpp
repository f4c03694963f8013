#include "Oru/App/Pay/JsonMembers.h"

namespace Oru::App::Pay::JsonMembers {

std::optional<Json> ParseObject(std::string_view text) {
    if (text.size() > kMaxTextBytes) return std::nullopt;
    Json j = Json::parse(text.begin(), text.end(), nullptr, false);
    if (j.is_discarded() || !j.is_object()) return std::nullopt;
    return j;
}

namespace {
const Json* Find(const Json& j, const char* name) {
    const auto it = j.find(name);
    return it == j.end() || it->is_null() ? nullptr : &*it;
}
}  // namespace

bool Member(const Json& j, const char* name, bool& out) {
    const Json* v = Find(j, name);
    if (!v) return true;
    if (!v->is_boolean()) return false;
    out = v->get<bool>();
    return true;
}

bool Member(const Json& j, const char* name, std::string& out) {
    const Json* v = Find(j, name);
    if (!v) return true;
    if (!v->is_string()) return false;
    out = v->get<std::string>();
    return true;
}

bool Member(const Json& j, const char* name, std::int32_t& out) {
    const Json* v = Find(j, name);
    if (!v) return true;
    if (!v->is_number_integer()) return false;
    if (v->is_number_unsigned()) {
        const std::uint64_t u = v->get<std::uint64_t>();
        if (u > static_cast<std::uint64_t>(INT32_MAX)) return false;
        out = static_cast<std::int32_t>(u);
        return true;
    }
    const std::int64_t n = v->get<std::int64_t>();
    if (n < INT32_MIN || n > INT32_MAX) return false;
    out = static_cast<std::int32_t>(n);
    return true;
}

bool Member(const Json& j, const char* name, double& out) {
    const Json* v = Find(j, name);
    if (!v) return true;
    if (!v->is_number()) return false;
    out = v->get<double>();
    return true;
}

}  // namespace Oru::App::Pay::JsonMembers
