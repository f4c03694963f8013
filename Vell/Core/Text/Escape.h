#pragma once
#include <cstddef>
#include <string>
#include <string_view>

namespace Vell::Text {

// The text with the bytes a terminal or a log reader would misread written as
// \xNN: control characters other than line feed and tab, and bytes that are
// not well-formed UTF-8 (such as those of a damaged file). The engine log
// writes every entry this way.
std::string EscapeBytes(std::string_view text);

// The UTF-8 sequence starting at s, of the `left` bytes there (RFC 3629: no
// overlong forms, no surrogates, nothing above U+10FFFF): its length when it
// is well-formed (`complete` set), else the length of its longest valid
// prefix (at least 1), which a decoder takes as one U+FFFD.
std::size_t Utf8Sequence(const unsigned char* s, std::size_t left, bool& complete);

}  // namespace Vell::Text
