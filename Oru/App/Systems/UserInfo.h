#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "App/Protobuf/Oru.pb.h"

namespace Oru::App::Systems {

// The logged-in account as the device keeps it.
struct UserInfo {
    std::int64_t userId = 0;
    std::optional<std::string> authId;
    std::optional<std::string> unionId;
    ::Oru::AuthSource authSource = ::Oru::AuthSource_Visitor;
    std::int64_t createAt = 0;
    std::optional<std::string> accessToken;

    // One object, members in field order, no white space, absent texts null.
    std::string ToJson() const;
    // Throws FormatError for text that is not such an object.
    static UserInfo FromJson(const std::string& json);

    bool operator==(const UserInfo&) const = default;
};

}  // namespace Oru::App::Systems
