#pragma once
#include <string_view>

namespace Vell::Test {

// "08 FF 01" to bytes, into any container of char-sized values; anything that
// is not a hex digit (blanks, commas) is skipped.
template <class Container>
Container HexBytes(std::string_view text) {
    Container out;
    int high = -1;
    for (char c : text) {
        int v;
        if (c >= '0' && c <= '9')
            v = c - '0';
        else if (c >= 'A' && c <= 'F')
            v = c - 'A' + 10;
        else if (c >= 'a' && c <= 'f')
            v = c - 'a' + 10;
        else
            continue;
        if (high < 0) {
            high = v;
        } else {
            out.push_back(static_cast<typename Container::value_type>(high * 16 + v));
            high = -1;
        }
    }
    return out;
}

}  // namespace Vell::Test
