/*
 * Forwards comparison and hashing of messages to Equals and GetHashCode, behind two functions that
 * take plain references.
 */
#pragma once
#include <google/protobuf/message.h>

#include <cstdint>

#include "App/Protobuf/MessageValue.h"

namespace App::Runtime::Protocol::Test {

inline bool MessageEquals(const google::protobuf::Message& a, const google::protobuf::Message& b) {
    return Equals(a, &b);
}

inline std::uint64_t MessageHash(const google::protobuf::Message& message) {
    // Narrowing to 32 unsigned bits first leaves the upper half zero.
    return static_cast<std::uint32_t>(GetHashCode(message));
}

}  // namespace App::Runtime::Protocol::Test
