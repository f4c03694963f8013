/*
 * Handles the last bytes of a block, where the inline walkers cannot count on a full-width value
 * being left: each value is sized from its lead byte and checked before the position moves.
 */
#include "App/Config/RowSkip.h"

#include "App/Config/TableFormatError.h"

namespace cfg {

void RowSkip::Fail() {
    throw TableFormatError("a row runs past the end of the block");
}

std::int32_t RowSkip::IntNearEnd() {
    if (p_ == end_) Fail();
    const std::ptrdiff_t size = IntBytes(*p_);
    if (size > end_ - p_) Fail();
    // The bytes copied out, so the decode may read five.
    std::uint8_t word[5] = {};
    for (std::ptrdiff_t i = 0; i < size; ++i) word[i] = p_[i];
    const std::uint8_t* q = word;
    const std::int32_t v = DecodeCompactInt(q);
    p_ += size;
    return v;
}

void RowSkip::LongNearEnd() {
    if (p_ == end_) Fail();
    const std::uint8_t h = *p_;
    if (h < 0xF0) {
        (void)IntNearEnd();
        return;
    }
    // Lead byte 0xF0 has four leading ones, so 5 bytes; 0xFF has eight, so 9.
    const std::ptrdiff_t size = 1 + std::countl_one(h);
    if (size > end_ - p_) Fail();
    p_ += size;
}

}  // namespace cfg
