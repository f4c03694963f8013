#include "App/Config/Utf8.h"

#include <cstdint>

#include "Vell/Core/Text/Escape.h"

namespace cfg {

std::string DecodeUtf8(const char* data, std::size_t size) {
    const auto* s = reinterpret_cast<const unsigned char*>(data);
    std::size_t i = 0;
    while (i < size && s[i] < 0x80) ++i;
    if (i == size) return std::string(data, size);
    std::string out(data, i);
    out.reserve(size + 8);
    while (i < size) {
        bool complete = false;
        const std::size_t n = Vell::Text::Utf8Sequence(s + i, size - i, complete);
        if (complete)
            out.append(data + i, n);
        else
            out += "\xEF\xBF\xBD";
        i += n;
    }
    return out;
}

}  // namespace cfg
