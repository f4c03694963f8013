/*
 * Encodes values into a growing byte buffer and packs finished blocks into one container. Integers
 * carry their length in the leading one bits of the first byte and go high byte first, while
 * floats, doubles and the container's own 32-bit fields go low byte first. Nothing marks a value's
 * type, so a reader must take values in the order they were written.
 */
#include "App/Config/BlockWriter.h"

#include <bit>
#include <cstring>

namespace cfg {

// The leading one bits of the first byte count the bytes after it. 300 is 0x12C, under 0x4000, so
// it becomes 0x81 0x2C. A negative value fails every range test and takes the five-byte form.
void BlockWriter::WriteInt(std::int32_t v) {
    const auto u = static_cast<std::uint32_t>(v);
    if (v >= 0 && u < 0x80) {
        bytes_.push_back(static_cast<std::uint8_t>(u));
    } else if (v >= 0 && u < 0x4000) {
        bytes_.insert(bytes_.end(), {static_cast<std::uint8_t>(0x80 | u >> 8), static_cast<std::uint8_t>(u)});
    } else if (v >= 0 && u < 0x200000) {
        bytes_.insert(bytes_.end(), {static_cast<std::uint8_t>(0xC0 | u >> 16),
                                     static_cast<std::uint8_t>(u >> 8), static_cast<std::uint8_t>(u)});
    } else if (v >= 0 && u < 0x10000000) {
        bytes_.insert(bytes_.end(),
                      {static_cast<std::uint8_t>(0xE0 | u >> 24), static_cast<std::uint8_t>(u >> 16),
                       static_cast<std::uint8_t>(u >> 8), static_cast<std::uint8_t>(u)});
    } else {
        bytes_.insert(bytes_.end(),
                      {0xF0, static_cast<std::uint8_t>(u >> 24), static_cast<std::uint8_t>(u >> 16),
                       static_cast<std::uint8_t>(u >> 8), static_cast<std::uint8_t>(u)});
    }
}

void BlockWriter::WriteLong(std::int64_t v) {
    // Negative values must not go through WriteInt: its bytes for -1 are the ones this method
    // writes for 4294967295.
    if (v >= 0 && v < 0x10000000) {
        WriteInt(static_cast<std::int32_t>(v));
        return;
    }
    const auto u = static_cast<std::uint64_t>(v);
    std::uint8_t head;
    int tail;
    if (v >= 0 && u < (1ull << 35)) {
        head = static_cast<std::uint8_t>(0xF0 | (u >> 32 & 0x07));
        tail = 4;
    } else if (v >= 0 && u < (1ull << 42)) {
        head = static_cast<std::uint8_t>(0xF8 | (u >> 40 & 0x03));
        tail = 5;
    } else if (v >= 0 && u < (1ull << 49)) {
        head = static_cast<std::uint8_t>(0xFC | (u >> 48 & 0x01));
        tail = 6;
    } else if (v >= 0 && u < (1ull << 56)) {
        head = 0xFE;
        tail = 7;
    } else {
        head = 0xFF;
        tail = 8;
    }
    bytes_.push_back(head);
    for (int i = tail - 1; i >= 0; --i) bytes_.push_back(static_cast<std::uint8_t>(u >> (8 * i)));
}

void BlockWriter::WriteFloat(float v) {
    const auto u = std::bit_cast<std::uint32_t>(v);
    for (int i = 0; i < 4; ++i) bytes_.push_back(static_cast<std::uint8_t>(u >> (8 * i)));
}

void BlockWriter::WriteDouble(double v) {
    const auto u = std::bit_cast<std::uint64_t>(v);
    for (int i = 0; i < 8; ++i) bytes_.push_back(static_cast<std::uint8_t>(u >> (8 * i)));
}

void BlockWriter::WriteString(std::string_view v) {
    WriteInt(static_cast<std::int32_t>(v.size()));
    bytes_.insert(bytes_.end(), v.begin(), v.end());
}

// The do-while gives zero its one byte. 300 goes out as 0xAC 0x02, the top bit set while more
// groups follow.
void WriteBase128(Bytes& out, std::uint32_t v) {
    do {
        std::uint8_t b = v & 0x7F;
        v >>= 7;
        if (v != 0) b |= 0x80;
        out.push_back(b);
    } while (v != 0);
}

// A replaced block keeps its place in the order, and only the first match changes.
void ContainerWriter::Set(const std::string& name, Bytes block) {
    for (auto& [n, b] : blocks_) {
        if (n == name) {
            b = std::move(block);
            return;
        }
    }
    Add(name, std::move(block));
}

void ContainerWriter::Remove(const std::string& name) {
    std::erase_if(blocks_, [&](const auto& e) { return e.first == name; });
}

// One block "A" of two bytes gives 16: 8 for the count and header word, 2 for the name, 4 for the
// length, 2 of data.
Bytes ContainerWriter::Build(std::int32_t headerWord) const {
    Bytes out;
    auto put32 = [&](std::uint32_t v) {
        for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
    };
    put32(static_cast<std::uint32_t>(blocks_.size()));
    put32(static_cast<std::uint32_t>(headerWord));
    for (const auto& [name, block] : blocks_) {
        WriteBase128(out, static_cast<std::uint32_t>(name.size()));
        out.insert(out.end(), name.begin(), name.end());
        put32(static_cast<std::uint32_t>(block.size()));
        out.insert(out.end(), block.begin(), block.end());
    }
    return out;
}

}  // namespace cfg
