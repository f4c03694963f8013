/*
 * Converts between wire bytes and spaced hex text, so tests can write input and print mismatches
 * in one notation.
 */
#pragma once
#include <cstdio>
#include <string>
#include <string_view>

#include "tests/Support/HexBytes.h"

namespace App::Runtime::Protocol::Test {

// "08 FF 01" to bytes; blanks are ignored.
inline std::string Bytes(std::string_view hex) {
    return Vell::Test::HexBytes<std::string>(hex);
}

// The buffer fits a blank, two digits and the terminator. Bytes are read as unsigned char because
// a negative char would print as FFFFFFFF.
inline std::string Hex(std::string_view bytes) {
    std::string out;
    char buf[4];
    for (unsigned char b : bytes) {
        std::snprintf(buf, sizeof buf, out.empty() ? "%02X" : " %02X", b);
        out += buf;
    }
    return out;
}

}  // namespace App::Runtime::Protocol::Test
