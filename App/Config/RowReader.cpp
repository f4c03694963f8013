/*
 * Serves the row reader's rare cases, mostly by setting the buffer's position and letting it read
 * or throw.
 */
#include "App/Config/RowReader.h"

namespace cfg {

std::int32_t RowReader::IntNearEnd(TableBuffer& b, std::int32_t at) {
    b.pos_ = at;
    return b.ReadInt();
}

std::int64_t RowReader::LongNearEnd(TableBuffer& b, std::int32_t at) {
    b.pos_ = at;
    return b.ReadLong();
}

void RowReader::Short(TableBuffer& b, std::int32_t at) {
    b.pos_ = at;
    TableBuffer::ThrowShort();
}

// A null `view` marks a long-form length, which rules out viewing.
Text RowReader::Other(TableBuffer& b, const char* text, std::size_t n, const char* view) {
    if (view != nullptr && b.arena_ != nullptr && TableBuffer::IsWellFormed(text, n)) return Text::View(view);
    return b.RepairedText(text, n);
}

// Goes bytewise because fewer than 8 bytes remain for a word load.
bool RowReader::Ascii(const std::uint8_t* s, std::size_t n) {
    for (std::size_t i = 0; i < n; ++i)
        if (s[i] >= 0x80) return false;
    return true;
}

}  // namespace cfg
