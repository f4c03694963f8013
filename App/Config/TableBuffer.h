#pragma once
#include <bit>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "App/Config/TableFormatError.h"
#include "App/Config/Utf8.h"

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
// Reads are inline: a table of thousands of rows makes millions of them, and
// each checks the bytes left against the block's end only.
class TableBuffer {
public:
    TableBuffer() = default;
    explicit TableBuffer(Bytes bytes);
    TableBuffer(SharedBytes owner, std::size_t offset, std::size_t length);

    std::int32_t ReadInt() {
        Need(1);
        const std::uint8_t h = data_[pos_];
        if (h < 0x80) {
            ++pos_;
            return h;
        }
        return ReadIntTail(h);
    }
    std::int64_t ReadLong() {
        Need(1);
        const std::uint8_t h = data_[pos_];
        if (h < 0xF0) return ReadInt();  // the first four rows are the compact int's
        return ReadLongTail(h);
    }
    std::int32_t ReadSize() { return ReadInt(); }
    bool ReadBool() {
        Need(1);
        return data_[pos_++] != 0;
    }
    float ReadFloat() { return std::bit_cast<float>(ReadFixed32()); }
    double ReadDouble() {
        Need(8);
        std::uint64_t v;
        std::memcpy(&v, data_ + pos_, 8);
        pos_ += 8;
        return std::bit_cast<double>(v);
    }
    std::string ReadString() {
        const std::int32_t start = pos_;
        const std::int32_t n = ReadInt();
        if (n < 1) return {};
        if (n > end_ - pos_) {
            pos_ = start;
            throw TableFormatError();
        }
        const char* text = reinterpret_cast<const char*>(data_ + pos_);
        pos_ += n;
        if (IsAscii(text, static_cast<std::size_t>(n))) return std::string(text, static_cast<std::size_t>(n));
        return DecodeUtf8(text, static_cast<std::size_t>(n));
    }
    Vector2 ReadVector2() {
        Need(8);
        Vector2 v;
        v.x = ReadFloat();
        v.y = ReadFloat();
        return v;
    }
    Vector3 ReadVector3() {
        Need(12);
        Vector3 v;
        v.x = ReadFloat();
        v.y = ReadFloat();
        v.z = ReadFloat();
        return v;
    }

    // A list or map count, clamped to the bytes left (every element takes at
    // least one); a count still negative fails.
    std::int32_t ReadCount() {
        const std::int32_t start = pos_;
        std::int32_t n = ReadInt();
        if (n > Remaining()) n = Remaining();
        if (n < 0) {
            pos_ = start;
            throw TableFormatError("negative count");
        }
        return n;
    }

    std::int32_t Position() const { return pos_; }
    std::int32_t Size() const { return end_; }
    std::int32_t Remaining() const { return end_ - pos_; }

private:
    void Need(std::int32_t n) const {
        if (n > end_ - pos_) [[unlikely]]
            throw TableFormatError();
    }
    std::uint32_t ReadFixed32() {
        Need(4);
        std::uint32_t v;
        std::memcpy(&v, data_ + pos_, 4);
        pos_ += 4;
        return v;
    }
    static bool IsAscii(const char* text, std::size_t n) {
        std::size_t i = 0;
        for (; i + 8 <= n; i += 8) {
            std::uint64_t w;
            std::memcpy(&w, text + i, 8);
            if (w & 0x8080808080808080ull) return false;
        }
        for (; i < n; ++i)
            if (static_cast<unsigned char>(text[i]) >= 0x80) return false;
        return true;
    }
    std::int32_t ReadIntTail(std::uint32_t h);
    std::int64_t ReadLongTail(std::uint64_t h);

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
