#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "App/Config/TableFormatError.h"

namespace cfg {

struct Vector2 {
    float x = 0, y = 0;
};
struct Vector3 {
    float x = 0, y = 0, z = 0;
};

using Bytes = std::vector<std::uint8_t>;
using SharedBytes = std::shared_ptr<const Bytes>;

// A read cursor over one block. The bytes are shared with the container and
// never copied; a failed read leaves the position where that read began.
class TableBuffer {
public:
    TableBuffer() = default;
    explicit TableBuffer(Bytes bytes);
    TableBuffer(SharedBytes owner, std::size_t offset, std::size_t length);

    std::int32_t ReadInt();
    std::int64_t ReadLong();
    std::int32_t ReadSize() { return ReadInt(); }
    bool ReadBool();
    float ReadFloat();
    double ReadDouble();
    std::string ReadString();
    Vector2 ReadVector2();
    Vector3 ReadVector3();

    // A list or map count, clamped to the bytes left (every element takes at
    // least one); a count still negative fails.
    std::int32_t ReadCount();

    std::int32_t Position() const { return pos_; }
    std::int32_t Size() const { return end_; }
    std::int32_t Remaining() const { return end_ - pos_; }

private:
    void Need(std::int32_t n) const {
        if (n > end_ - pos_) throw TableFormatError();
    }
    std::uint32_t ReadFixed32();

    SharedBytes owner_;
    const std::uint8_t* data_ = nullptr;
    std::int32_t pos_ = 0;
    std::int32_t end_ = 0;
};

// Reservations are capped: a count is bounded by the bytes left, not by the
// size of the element it would allocate.
constexpr std::size_t ReserveCap(std::int32_t count) {
    return static_cast<std::size_t>(count < 256 ? count : 256);
}

}  // namespace cfg
