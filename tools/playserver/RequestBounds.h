#pragma once
#include <cstddef>
#include <optional>
#include <string>

namespace google::protobuf {
class Message;
}

namespace PlayServer {

// The largest request the client sends is a cloud-archive upload: the player's
// save, a few hundred kilobytes at most. Everything beyond these bounds is
// refused before it reaches a handler or the database.
inline constexpr std::size_t kMaxBodyBytes = 8u << 20;  // one request body
inline constexpr std::size_t kMaxTextBytes = 4096;      // a string field
inline constexpr std::size_t kMaxDataBytes = 4u << 20;  // a bytes field (the archive's data)
inline constexpr int kMaxRepeated = 1000;               // entries of a repeated field

// The first field of the message, at any depth, that is over its bound,
// described as "<path> holds N bytes/entries, more than M"; none when all fit.
std::optional<std::string> OverBounds(const google::protobuf::Message& message);

}  // namespace PlayServer
