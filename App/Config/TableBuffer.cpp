/*
 * Holds the less frequent paths of the block cursor: binding it to bytes, decoding longer
 * integers, repairing text and throwing. The inline reads in the header handle the common cases
 * and come here near the block's end or for long forms. Integer decoders check the full length
 * before moving the position, so a short block leaves it at the lead byte.
 */
#include "App/Config/TableBuffer.h"

#include <bit>

#include "Vell/Core/Text/Escape.h"

namespace cfg {

// Floats are taken bit for bit and big-endian integers are byte-swapped without asking the host,
// so both rely on this.
static_assert(std::endian::native == std::endian::little, "fixed-width reads assume a little-endian host");

TableBuffer::TableBuffer(Bytes bytes) {
    // The pointer is copied, not moved, into the call below because its size is read among the
    // same arguments.
    auto shared = std::make_shared<const Bytes>(std::move(bytes));
    *this = TableBuffer(shared, 0, shared->size());
}

TableBuffer::TableBuffer(SharedBytes owner, std::size_t offset, std::size_t length)
    : owner_(std::move(owner)) {
    const std::size_t total = owner_ ? owner_->size() : 0;
    // Testing the offset first keeps the subtraction from wrapping. For 100 bytes, offset 90 and
    // length 20 fail since 20 > 10. The last test is there because positions are 32-bit.
    if (offset > total || length > total - offset || length > static_cast<std::size_t>(INT32_MAX))
        throw TableFormatError("block outside its container");
    data_ = owner_ ? owner_->data() + offset : nullptr;
    end_ = static_cast<std::int32_t>(length);
}

bool TableBuffer::IsWellFormed(const char* text, std::size_t n) {
    const auto* s = reinterpret_cast<const unsigned char*>(text);
    for (std::size_t i = 0; i < n;) {
        if (s[i] < 0x80) {
            ++i;
            continue;
        }
        bool complete = false;
        i += Vell::Text::Utf8Sequence(s + i, n - i, complete);
        if (!complete) return false;
    }
    return true;
}

// The repaired string is a local, so the result must own its bytes or have them copied into the
// arena.
Text TableBuffer::RepairedText(const char* text, std::size_t n) {
    const std::string repaired = DecodeUtf8(text, n);
    if (arena_ == nullptr) return Text(repaired);
    return CopyText(*arena_, repaired);
}

void TableBuffer::ThrowShort() {
    throw TableFormatError();
}

void TableBuffer::ThrowShortAt(std::int32_t start) {
    // The count has already been consumed, so the position is put back to where the read began.
    pos_ = start;
    throw TableFormatError();
}

void TableBuffer::ThrowNegativeCount(std::int32_t start) {
    pos_ = start;
    throw TableFormatError("negative count");
}

// Used with fewer than five bytes left, where a short form may still fit although the longest
// would not.
std::int32_t TableBuffer::ReadIntNearEnd() {
    Need(1);
    const std::uint8_t h = data_[pos_];
    if (h < 0x80) {
        ++pos_;
        return h;
    }
    return ReadIntTail(h);
}

// Expects a lead of 0x80 or more. The bytes 0x81 0x02 give 1 << 8 | 2 = 258.
std::int32_t TableBuffer::ReadIntTail(std::uint32_t h) {
    const std::uint8_t* p = data_ + pos_;
    std::uint32_t v;
    if (h < 0xC0) {
        Need(2);
        v = (h & 0x3F) << 8 | p[1];
        pos_ += 2;
    } else if (h < 0xE0) {
        Need(3);
        v = (h & 0x1F) << 16 | std::uint32_t{p[1]} << 8 | p[2];
        pos_ += 3;
    } else if (h < 0xF0) {
        Need(4);
        v = (h & 0x0F) << 24 | std::uint32_t{p[1]} << 16 | std::uint32_t{p[2]} << 8 | p[3];
        pos_ += 4;
    } else {
        Need(5);
        v = std::uint32_t{p[1]} << 24 | std::uint32_t{p[2]} << 16 | std::uint32_t{p[3]} << 8 | p[4];
        pos_ += 5;
    }
    return static_cast<std::int32_t>(v);
}

// Expects a lead of 0xF0 or more. Lead 0xF1 followed by 00 00 00 02 gives 1 << 32 | 2 =
// 4294967298.
std::int64_t TableBuffer::ReadLongTail(std::uint64_t h) {
    const std::uint8_t* p = data_ + pos_;
    int tail;
    std::uint64_t v;
    if (h < 0xF8) {
        tail = 4;
        v = h & 0x07;
    } else if (h < 0xFC) {
        tail = 5;
        v = h & 0x03;
    } else if (h < 0xFE) {
        tail = 6;
        v = h & 0x01;
    } else if (h == 0xFE) {
        tail = 7;
        v = 0;
    } else {
        tail = 8;
        v = 0;
    }
    Need(1 + tail);
    // The wide load touches eight bytes after the lead even for a shorter tail, so nine must
    // remain; otherwise the bytes are gathered singly.
    if (end_ - pos_ >= 9) {
        // The tail is big-endian: one wide load, swapped, then shifted down.
        std::uint64_t word;
        std::memcpy(&word, p + 1, 8);
        const std::uint64_t low = __builtin_bswap64(word) >> (8 * (8 - tail));
        // Skipping the shift for long tails also avoids shifting by 64 when the tail is 8, which
        // is undefined.
        v = tail >= 7 ? low : v << (8 * tail) | low;  // a lead of 0xFE or 0xFF has no value bits
    } else {
        for (int i = 1; i <= tail; ++i) v = v << 8 | p[i];
    }
    pos_ += 1 + tail;
    return static_cast<std::int64_t>(v);
}

}  // namespace cfg
