#pragma once
#include <bit>
#include <cstdint>
#include <cstring>
#include <new>

#include "App/Config/Arena.h"
#include "App/Config/TableBuffer.h"
#include "App/Config/TableViews.h"

namespace cfg {

// Reads one row's own fields with the block's position in locals. Read
// through the buffer, every store into the row might have been the one that
// moved the position (both are ints), so each read stored the position and
// loaded it again; here it stays in registers. A read that fails leaves the
// buffer at that read's start, as the buffer's own reads do: the rare paths
// (a block's last bytes, texts to repair, errors) hand over to the buffer.
// What reads through the buffer itself (records, families, maps) runs
// between Park and Resume, and Park ends the row.
// Only in the generated readers' sources: the rows' users never include it.
class RowReader {
public:
    [[gnu::always_inline]] explicit RowReader(TableBuffer& b)
        : b_(b),
          base_(b.data_),
          p_(b.data_ + b.pos_),
          end_(b.data_ + b.end_),
          arena_(b.arena_),
          shortTextsBefore_(b.arena_ != nullptr && b.end_ > 16
                                ? reinterpret_cast<std::uintptr_t>(b.data_ + b.end_ - 16)
                                : 0) {}
    RowReader(const RowReader&) = delete;
    RowReader& operator=(const RowReader&) = delete;

    // For reading a block's rows in runs on several threads: its bytes, and
    // a buffer moved to where a run starts.
    static const std::uint8_t* Bytes(const TableBuffer& b) { return b.data_; }
    static void MoveTo(TableBuffer& b, std::int32_t pos) { b.pos_ = pos; }

    // The buffer, for what reads through it between Park and Resume.
    TableBuffer& Buffer() const { return b_; }
    [[gnu::always_inline]] void Park() const { b_.pos_ = Offset(p_); }
    [[gnu::always_inline]] void Resume() { p_ = base_ + b_.pos_; }
    Arena* GetArena() const { return arena_; }

    // Whether n more bytes are in the block: then a run of reads that take
    // n at most in all may skip their own checks (kCheck false).
    [[gnu::always_inline]] bool Has(std::ptrdiff_t n) const { return end_ - p_ >= n; }

    template <bool kCheck = true>
    [[gnu::always_inline]] std::int32_t ReadInt() {
        const std::uint8_t* p = p_;
        if (kCheck && end_ - p < 5) [[unlikely]] {
            const std::int32_t v = IntNearEnd(b_, Offset(p));
            Resume();
            return v;
        }
        const std::int32_t v = DecodeCompactInt(p);
        p_ = p;
        return v;
    }
    template <bool kCheck = true>
    [[gnu::always_inline]] std::int64_t ReadLong() {
        if (kCheck && end_ - p_ < 9) [[unlikely]] {
            const std::int64_t v = LongNearEnd(b_, Offset(p_));
            Resume();
            return v;
        }
        const std::uint32_t h = *p_;
        if (h < 0xF0) return ReadInt<false>();
        // The forms with four to eight bytes after the lead: the lead's
        // ones count them, its bits after the first zero lead the value.
        const int tail = std::countl_one(static_cast<std::uint8_t>(h));
        std::uint64_t word;
        std::memcpy(&word, p_ + 1, 8);
        const std::uint64_t low = __builtin_bswap64(word) >> (8 * (8 - tail));
        const std::uint64_t lead = tail >= 7 ? 0 : std::uint64_t{h & (0x7Fu >> tail)} << (8 * tail);
        p_ += 1 + tail;
        return static_cast<std::int64_t>(lead | low);
    }
    template <bool kCheck = true>
    [[gnu::always_inline]] bool ReadBool() {
        if (kCheck && p_ == end_) [[unlikely]]
            Short(b_, Offset(p_));
        return *p_++ != 0;
    }
    template <bool kCheck = true>
    [[gnu::always_inline]] float ReadFloat() {
        return std::bit_cast<float>(Fixed<kCheck, std::uint32_t>());
    }
    template <bool kCheck = true>
    [[gnu::always_inline]] double ReadDouble() {
        return std::bit_cast<double>(Fixed<kCheck, std::uint64_t>());
    }
    template <bool kCheck = true>
    [[gnu::always_inline]] Vector2 ReadVector2() {
        if (kCheck) Need(8);
        Vector2 v;
        v.x = ReadFloat<false>();
        v.y = ReadFloat<false>();
        return v;
    }
    template <bool kCheck = true>
    [[gnu::always_inline]] Vector3 ReadVector3() {
        if (kCheck) Need(12);
        Vector3 v;
        v.x = ReadFloat<false>();
        v.y = ReadFloat<false>();
        v.z = ReadFloat<false>();
        return v;
    }

    // As the buffer's ReadText: a view of the length and bytes when they are
    // well-formed UTF-8 in an arena's row, else a repaired or owned copy.
    // Unchecked, only its length is: its bytes are checked as ever.
    template <bool kCheck = true>
    [[gnu::always_inline]] Text ReadText() {
        const std::uint8_t* start = p_;
        // Most texts are short: far from the block's end, a one-byte length
        // of 1 to 16 is in bounds as it stands, and its bytes are one or two
        // words.
        if (reinterpret_cast<std::uintptr_t>(start) < shortTextsBefore_) [[likely]] {
            const std::uint32_t n = *start;
            if (n - 1 < 16) [[likely]] {
                std::uint64_t bits;
                std::memcpy(&bits, start + 1, 8);
                if (n <= 8) {
                    bits <<= 8 * (8 - n);
                } else {
                    std::uint64_t last;
                    std::memcpy(&last, start + 1 + n - 8, 8);
                    bits |= last;
                }
                if ((bits & kHighBits) == 0) [[likely]] {
                    p_ = start + 1 + n;
                    return Text::View(reinterpret_cast<const char*>(start));
                }
            }
        }
        const std::int32_t n = ReadInt<kCheck>();
        if (n < 1) return {};
        const std::uint8_t* text = p_;
        if (n > end_ - text) [[unlikely]]
            Short(b_, Offset(text));
        p_ = text + n;
        const auto* chars = reinterpret_cast<const char*>(text);
        const std::size_t size = static_cast<std::size_t>(n);
        // A length in the long form is copied: its lead byte may be the one
        // that marks a text's own bytes.
        if (arena_ != nullptr && *start < 0xF0 && IsAscii(text, size)) [[likely]]
            return Text::View(reinterpret_cast<const char*>(start));
        return Other(b_, chars, size, *start < 0xF0 ? reinterpret_cast<const char*>(start) : nullptr);
    }

    // As the buffer's ReadCount.
    [[gnu::always_inline]] std::int32_t ReadCount(std::int32_t minBytes) {
        const std::uint8_t* start = p_;
        std::int32_t n = ReadInt();
        const auto left = static_cast<std::int32_t>(end_ - p_);
        if (n > left / minBytes) [[unlikely]] {
            if (minBytes > 1 && left > 0) Short(b_, Offset(start));
            n = left;
        }
        if (n < 0) [[unlikely]]
            b_.ThrowNegativeCount(Offset(start));
        return n;
    }

private:
    static constexpr std::uint64_t kHighBits = 0x8080808080808080ull;

    [[gnu::always_inline]] std::int32_t Offset(const std::uint8_t* p) const {
        return static_cast<std::int32_t>(p - base_);
    }
    [[gnu::always_inline]] void Need(std::ptrdiff_t n) const {
        if (n > end_ - p_) [[unlikely]]
            Short(b_, Offset(p_));
    }
    template <bool kCheck, class U>
    [[gnu::always_inline]] U Fixed() {
        if (kCheck) Need(sizeof(U));
        U v;
        std::memcpy(&v, p_, sizeof v);
        p_ += sizeof v;
        return v;
    }
    // Short texts are checked in one word when the block has the bytes
    // after them; any longer, a word at a time, the last word overlapping.
    [[gnu::always_inline]] bool IsAscii(const std::uint8_t* s, std::size_t n) const {
        std::uint64_t w;
        if (n <= 8) {
            if (end_ - s < 8) return Ascii(s, n);
            std::memcpy(&w, s, 8);
            return ((w << (8 * (8 - n))) & kHighBits) == 0;
        }
        std::uint64_t any = 0;
        for (std::size_t i = 0; i + 8 < n; i += 8) {
            std::memcpy(&w, s + i, 8);
            any |= w;
        }
        std::memcpy(&w, s + n - 8, 8);
        return ((any | w) & kHighBits) == 0;
    }

    // The buffer reads what is near the block's end, from where this is.
    // They take the position by value, so that this reader's stays local.
    [[gnu::noinline]] static std::int32_t IntNearEnd(TableBuffer& b, std::int32_t at);
    [[gnu::noinline]] static std::int64_t LongNearEnd(TableBuffer& b, std::int32_t at);
    [[noreturn, gnu::cold, gnu::noinline]] static void Short(TableBuffer& b, std::int32_t at);
    [[gnu::noinline]] static Text Other(TableBuffer& b, const char* text, std::size_t n, const char* view);
    [[gnu::noinline]] static bool Ascii(const std::uint8_t* s, std::size_t n);

    TableBuffer& b_;
    const std::uint8_t* base_;
    const std::uint8_t* p_;
    const std::uint8_t* end_;
    Arena* arena_;
    // Where a short text may start for the quick view: more than 16 bytes
    // before the end, and only with an arena (0: never).
    std::uintptr_t shortTextsBefore_;
};

// A list of values this reader reads itself (numbers, texts, enums), into the
// arena when there is one.
template <class T, class ReadOne>
[[gnu::always_inline]] inline List<T> ReadList(RowReader& r, std::int32_t minBytes, ReadOne readOne) {
    const std::int32_t n = r.ReadCount(minBytes);
    if (n == 0) return {};
    if (Arena* arena = r.GetArena()) [[likely]] {
        T* items = arena->Raw<T>(static_cast<std::size_t>(n));
        for (std::int32_t i = 0; i < n; ++i) ::new (items + i) T(readOne());
        return List<T>::View(items, static_cast<std::size_t>(n));
    }
    List<T> list;
    list.reserve(static_cast<std::size_t>(n));
    for (std::int32_t i = 0; i < n; ++i) list.emplace_back(readOne());
    return list;
}

// A present optional record read inline, into the arena when there is one.
template <class R>
[[gnu::always_inline]] inline Optional<R> ReadOptional(RowReader& r) {
    if (Arena* arena = r.GetArena()) [[likely]]
        return Optional<R>::View(::new (arena->Allocate(sizeof(R), alignof(R))) R(r));
    return Optional<R>(R(r));
}

// The same for values of at most kMost bytes each (numbers, enums): where
// the block holds the most the whole list can take, no element checks its own.
template <class T, std::int32_t kMost, class ReadChecked, class ReadUnchecked>
[[gnu::always_inline]] inline List<T> ReadFixedList(RowReader& r, std::int32_t minBytes, ReadChecked checked,
                                                    ReadUnchecked unchecked) {
    const std::int32_t n = r.ReadCount(minBytes);
    if (n == 0) return {};
    if (Arena* arena = r.GetArena()) [[likely]] {
        T* items = arena->Raw<T>(static_cast<std::size_t>(n));
        if (r.Has(std::ptrdiff_t{n} * kMost)) [[likely]] {
            for (std::int32_t i = 0; i < n; ++i) ::new (items + i) T(unchecked());
        } else {
            for (std::int32_t i = 0; i < n; ++i) ::new (items + i) T(checked());
        }
        return List<T>::View(items, static_cast<std::size_t>(n));
    }
    List<T> list;
    list.reserve(static_cast<std::size_t>(n));
    for (std::int32_t i = 0; i < n; ++i) list.emplace_back(checked());
    return list;
}

}  // namespace cfg
