#pragma once
#include <google/protobuf/message.h>

#include <cstdint>

namespace App::Runtime::Protocol::Test {

// Value equality of two messages of one type as the game defines it: a scalar
// reads the same (absent equals a present default), doubles by bit pattern,
// message fields both absent or equal, lists element by element, and equal
// unknown fields.
bool MessageEquals(const google::protobuf::Message& a, const google::protobuf::Message& b);

// A hash that agrees with MessageEquals: a scalar holding its default adds
// nothing, so an absent field and a present default hash alike.
std::uint64_t MessageHash(const google::protobuf::Message& message);

}  // namespace App::Runtime::Protocol::Test
