#pragma once
#include <bit>
#include <cstddef>
#include <cstdint>

#include "App/Config/TableBuffer.h"

namespace cfg {

// Walks a block's values without building them, to find where rows start.
// Every length follows the reads' rules (counts clamped as ReadCount clamps
// them), so on a sound block each row ends where its read would; a value
// that would run past the block fails. Nothing else is checked: what a walk
// finds is only trusted once a read of the rows lands on it.
// Only in the generated walkers and the registry's load.
class RowSkip {
public:
    RowSkip(const std::uint8_t* p, const std::uint8_t* end) : p_(p), end_(end) {}
    const std::uint8_t* Where() const { return p_; }

    // Whether n more bytes are in the block: then a run of values that take
    // n at most in all may skip their own checks (kCheck false).
    [[gnu::always_inline]] bool Has(std::ptrdiff_t n) const { return end_ - p_ >= n; }

    // A compact int's bytes from its lead byte. Branches, not a table: a
    // predicted length lets the next value's load start at once.
    [[gnu::always_inline]] static std::ptrdiff_t IntBytes(std::uint32_t h) {
        if (h < 0x80) return 1;
        if (h < 0xC0) return 2;
        if (h < 0xE0) return 3;
        if (h < 0xF0) {
            // Kept a branch: as a select, the next value's address waited
            // for this lead byte's load.
            asm volatile("");
            return 4;
        }
        return 5;
    }
    template <bool kCheck = true>
    [[gnu::always_inline]] void Int() {
        if (kCheck && end_ - p_ < 5) [[unlikely]] {
            (void)IntNearEnd();
            return;
        }
        p_ += IntBytes(*p_);
    }
    template <bool kCheck = true>
    [[gnu::always_inline]] std::int32_t IntValue() {
        if (kCheck && end_ - p_ < 5) [[unlikely]]
            return IntNearEnd();
        return DecodeCompactInt(p_);
    }
    template <bool kCheck = true>
    [[gnu::always_inline]] void Long() {
        if (kCheck && end_ - p_ < 9) [[unlikely]]
            return LongNearEnd();
        const std::uint8_t h = *p_;
        if (h < 0xF0) return Int<false>();
        p_ += 1 + std::countl_one(h);
    }
    template <int kBytes, bool kCheck = true>
    [[gnu::always_inline]] void Fixed() {
        if (kCheck && end_ - p_ < kBytes) [[unlikely]]
            Fail();
        p_ += kBytes;
    }
    // A bool's byte; an optional value follows when it is not zero.
    [[gnu::always_inline]] bool Flag() {
        if (p_ == end_) [[unlikely]]
            Fail();
        return *p_++ != 0;
    }
    // Unchecked, only its length is: its bytes are checked as ever.
    template <bool kCheck = true>
    [[gnu::always_inline]] void Text() {
        // A one-byte length, the empty text's too, with no branch on it.
        if (p_ != end_) [[likely]] {
            const std::uint32_t h = *p_;
            if (h < 0x80) [[likely]] {
                if (h >= static_cast<std::size_t>(end_ - p_)) [[unlikely]]
                    Fail();
                p_ += 1 + h;
                return;
            }
        }
        const std::int32_t n = IntValue<kCheck>();
        if (n < 1) return;
        if (n > end_ - p_) [[unlikely]]
            Fail();
        p_ += n;
    }
    template <int kMinBytes>
    [[gnu::always_inline]] std::int32_t Count() {
        std::int32_t n = IntValue();
        const auto left = static_cast<std::int32_t>(end_ - p_);
        if (n > left / kMinBytes) [[unlikely]] {
            if (kMinBytes > 1 && left > 0) Fail();
            n = left;
        }
        if (n < 0) [[unlikely]]
            Fail();
        return n;
    }

    [[noreturn, gnu::cold, gnu::noinline]] static void Fail();

private:
    [[gnu::noinline]] std::int32_t IntNearEnd();
    [[gnu::noinline]] void LongNearEnd();

    const std::uint8_t* p_;
    const std::uint8_t* end_;
};

}  // namespace cfg
