#pragma once
#include <google/protobuf/message.h>

#include <cstdint>
#include <string>

namespace App::Runtime::Protocol {

// Value comparison, hash and text form of the game's messages, envelopes
// included; protoc's C++ output has none of the three.

// True only for a message of the same type holding the same value: message
// fields both absent or equal, a scalar by the value it reads (an absent one
// equals a present default), floating point by bit pattern, lists element by
// element, and equal unknown fields. Absent `other` is false; the message
// itself is true at once. The first field that differs ends the walk.
bool Equals(const google::protobuf::Message& self, const google::protobuf::Message* other);

// 1, combined by exclusive or with the hash of every present field in field
// order and of the unknown fields when there are any; equal messages hash
// alike, so a scalar holding its default adds nothing.
std::int32_t GetHashCode(const google::protobuf::Message& message);

// The JSON text form with the schema's field names, one member per present
// field in field order: "{ }" for a message with nothing present, otherwise
// "{ \"name\": value, ... }". Unknown fields do not appear. A message the
// JSON printer rejects raises its error (Vell::Exception).
std::string ToString(const google::protobuf::Message& message);

}  // namespace App::Runtime::Protocol
