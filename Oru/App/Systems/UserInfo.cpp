/*
 * Converts the account record to and from the JSON text that LoginSystem enciphers. Reading is
 * tolerant of missing members but strict about their kinds: any mismatch throws FormatError, which
 * LoginSystem::UserInfo catches to set the record aside.
 */
#include "Oru/App/Systems/UserInfo.h"

#include <nlohmann/json.hpp>

#include "Vell/Core/Exception.h"

namespace Oru::App::Systems {
namespace {

nlohmann::ordered_json Text(const std::optional<std::string>& s) {
    return s ? nlohmann::ordered_json(*s) : nlohmann::ordered_json(nullptr);
}

[[noreturn]] void Bad(const char* member) {
    throw Vell::FormatError(std::string("Account record member \"") + member + "\" is of the wrong kind");
}

// A member the text lacks keeps its default, as the record's reader does;
// one of the wrong kind makes the record unreadable.
std::int64_t Integer(const nlohmann::json& j, const char* member) {
    auto it = j.find(member);
    if (it == j.end()) return 0;
    // A null, a quoted number or a fraction such as 1.0 is refused here; only a missing member
    // gives 0.
    if (!it->is_number_integer()) Bad(member);
    return it->get<std::int64_t>();
}

std::optional<std::string> OptText(const nlohmann::json& j, const char* member) {
    auto it = j.find(member);
    if (it == j.end() || it->is_null()) return std::nullopt;
    if (!it->is_string()) Bad(member);
    return it->get<std::string>();
}

}  // namespace

std::string UserInfo::ToJson() const {
    nlohmann::ordered_json j;
    j["userId"] = userId;
    j["authId"] = Text(authId);
    j["unionId"] = Text(unionId);
    j["authSource"] = static_cast<int>(authSource);
    j["createAt"] = createAt;
    j["accessToken"] = Text(accessToken);
    return j.dump();
}

UserInfo UserInfo::FromJson(const std::string& json) {
    // Parsing runs with exceptions off and yields a discarded value on bad text, so callers see
    // FormatError rather than the library's own exception type.
    const nlohmann::json j = nlohmann::json::parse(json, nullptr, false);
    if (j.is_discarded() || !j.is_object()) throw Vell::FormatError("Account record is not a JSON object");
    UserInfo info;
    info.userId = Integer(j, "userId");
    info.authId = OptText(j, "authId");
    info.unionId = OptText(j, "unionId");
    const std::int64_t source = Integer(j, "authSource");
    // Checked before the cast, since a value such as 3000000000 does not fit the 32-bit enum.
    // Numbers inside the range are kept even when no enum member has them.
    if (source < INT32_MIN || source > INT32_MAX) Bad("authSource");
    info.authSource = static_cast<::Oru::AuthSource>(source);
    info.createAt = Integer(j, "createAt");
    info.accessToken = OptText(j, "accessToken");
    return info;
}

}  // namespace Oru::App::Systems
