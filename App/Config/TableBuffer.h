#pragma once
#include <bit>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "App/Config/Arena.h"
#include "App/Config/TableFormatError.h"
#include "App/Config/TableViews.h"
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

class RowReader;

// The compact int at p, with p moved past it; five bytes must be readable.
// The lead byte's high ones count the bytes after it (four ones: four bytes
// of value follow). Branches, not a branchless decode: a column's values
// mostly share a length, and a predicted length lets the next read start at
// once. Each form's bytes are one load, swapped from big-endian: assembled a
// byte at a time, each byte took its own load, shift and or.
[[gnu::always_inline]] inline std::uint32_t LoadBigEndian32(const std::uint8_t* p) {
    std::uint32_t w;
    std::memcpy(&w, p, 4);
    return __builtin_bswap32(w);
}
[[gnu::always_inline]] inline std::int32_t DecodeCompactInt(const std::uint8_t*& p) {
    const std::uint32_t h = p[0];
    if (h < 0x80) {
        p += 1;
        return static_cast<std::int32_t>(h);
    }
    std::uint32_t v;
    if (h < 0xC0) {
        std::uint16_t w;
        std::memcpy(&w, p, 2);
        v = static_cast<std::uint32_t>(__builtin_bswap16(w)) & 0x3FFF;
        p += 2;
    } else if (h < 0xE0) {
        v = (LoadBigEndian32(p) >> 8) & 0x1FFFFF;
        p += 3;
    } else if (h < 0xF0) {
        v = LoadBigEndian32(p) & 0x0FFFFFFF;
        p += 4;
    } else {
        v = LoadBigEndian32(p + 1);
        p += 5;
    }
    return static_cast<std::int32_t>(v);
}

// A read cursor over one block. The bytes are shared with the container and
// never copied; a failed read leaves the position where that read began.
// Reads are inline: a table of thousands of rows makes millions of them, and
// each checks the bytes left against the block's end only.
// With an arena attached, rows read through it view the block's bytes and
// keep their lists there (the reading table keeps the bytes alive); without
// one they own copies.
class TableBuffer {
public:
    TableBuffer() = default;
    explicit TableBuffer(Bytes bytes);
    TableBuffer(SharedBytes owner, std::size_t offset, std::size_t length);

    // Far from the block's end one check covers the longest form.
    [[gnu::always_inline]] std::int32_t ReadInt() {
        if (end_ - pos_ < 5) [[unlikely]]
            return ReadIntNearEnd();
        const std::uint8_t* p = data_ + pos_;
        const std::int32_t v = DecodeCompactInt(p);
        pos_ = static_cast<std::int32_t>(p - data_);
        return v;
    }
    [[gnu::always_inline]] std::int64_t ReadLong() {
        Need(1);
        const std::uint8_t h = data_[pos_];
        if (h < 0xF0) return ReadInt();  // the first four rows are the compact int's
        return ReadLongTail(h);
    }
    std::int32_t ReadSize() { return ReadInt(); }
    [[gnu::always_inline]] bool ReadBool() {
        Need(1);
        return data_[pos_++] != 0;
    }
    [[gnu::always_inline]] float ReadFloat() { return std::bit_cast<float>(ReadFixed32()); }
    double ReadDouble() {
        Need(8);
        std::uint64_t v;
        std::memcpy(&v, data_ + pos_, 8);
        pos_ += 8;
        return std::bit_cast<double>(v);
    }
    // A text cut by the block's end fails with its length read.
    std::string ReadString() {
        const std::int32_t n = ReadInt();
        if (n < 1) return {};
        if (n > end_ - pos_) ThrowShort();
        const char* text = reinterpret_cast<const char*>(data_ + pos_);
        pos_ += n;
        if (IsAscii(text, static_cast<std::size_t>(n))) return std::string(text, static_cast<std::size_t>(n));
        return DecodeUtf8(text, static_cast<std::size_t>(n));
    }
    // A view of the block's length and bytes when the bytes are well-formed
    // UTF-8; else the repaired text, kept in the arena (or owned without one).
    [[gnu::always_inline]] Text ReadText() {
        const std::int32_t start = pos_;
        const std::int32_t n = ReadInt();
        if (n < 1) return {};
        if (n > end_ - pos_) [[unlikely]]
            ThrowShort();
        const char* text = reinterpret_cast<const char*>(data_ + pos_);
        pos_ += n;
        const std::size_t size = static_cast<std::size_t>(n);
        // A length in the long form is copied: its lead byte may be the one
        // that marks a text's own bytes.
        if (arena_ != nullptr && data_[start] < 0xF0 && (IsAscii(text, size) || IsWellFormed(text, size)))
            [[likely]]
            return Text::View(reinterpret_cast<const char*>(data_ + start));
        return RepairedText(text, size);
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
    // least one); a count still negative fails. More elements of minBytes
    // each than the bytes left hold fail here, as reading them would, so no
    // damaged count sizes an allocation beyond the bytes.
    std::int32_t ReadCount(std::int32_t minBytes = 1) {
        const std::int32_t start = pos_;
        std::int32_t n = ReadInt();
        const std::int32_t left = Remaining();
        if (n > left / minBytes) [[unlikely]] {
            if (minBytes > 1 && left > 0) ThrowShortAt(start);
            n = left;
        }
        if (n < 0) [[unlikely]]
            ThrowNegativeCount(start);
        return n;
    }

    // Where rows read from this buffer keep their lists; null: they own them.
    Arena* GetArena() const { return arena_; }
    void SetArena(Arena* arena) { arena_ = arena; }
    const SharedBytes& Owner() const { return owner_; }

    std::int32_t Position() const { return pos_; }
    std::int32_t Size() const { return end_; }
    std::int32_t Remaining() const { return end_ - pos_; }

private:
    friend class RowReader;  // reads a row with this buffer's position in locals

    void Need(std::int32_t n) const {
        if (n > end_ - pos_) [[unlikely]]
            ThrowShort();
    }
    // Out of line, so the reads stay small enough to inline.
    [[noreturn, gnu::cold, gnu::noinline]] static void ThrowShort();
    [[noreturn, gnu::cold, gnu::noinline]] void ThrowShortAt(std::int32_t start);
    [[noreturn, gnu::cold, gnu::noinline]] void ThrowNegativeCount(std::int32_t start);
    std::int32_t ReadIntNearEnd();
    std::uint32_t ReadFixed32() {
        Need(4);
        std::uint32_t v;
        std::memcpy(&v, data_ + pos_, 4);
        pos_ += 4;
        return v;
    }
    [[gnu::always_inline]] static bool IsAscii(const char* text, std::size_t n) {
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
    static bool IsWellFormed(const char* text, std::size_t n);
    Text RepairedText(const char* text, std::size_t n);
    std::int32_t ReadIntTail(std::uint32_t h);
    std::int64_t ReadLongTail(std::uint64_t h);

    SharedBytes owner_;
    Arena* arena_ = nullptr;
    const std::uint8_t* data_ = nullptr;
    std::int32_t pos_ = 0;
    std::int32_t end_ = 0;
};

// Reservations are capped: a count is bounded by the bytes left, not by the
// size of the element it would allocate.
constexpr std::size_t ReserveCap(std::int32_t count) {
    return static_cast<std::size_t>(count < 256 ? count : 256);
}

// A copy of s in the arena, in the form a loaded text views.
inline Text CopyText(Arena& arena, std::string_view s) {
    if (s.empty()) return {};
    char* p = arena.Raw<char>(Text::LengthBytes(s.size()) + s.size());
    Text::WriteLengthThenBytes(p, s);
    return Text::View(p);
}

// Lends a buffer an arena for the rows read while this lives.
class ArenaScope {
public:
    ArenaScope(TableBuffer& b, Arena* arena) : b_(b), before_(b.GetArena()) { b.SetArena(arena); }
    ~ArenaScope() { b_.SetArena(before_); }
    ArenaScope(const ArenaScope&) = delete;
    ArenaScope& operator=(const ArenaScope&) = delete;

private:
    TableBuffer& b_;
    Arena* before_;
};

}  // namespace cfg
