#pragma once
#include <string>
#include <string_view>

namespace Vell::Text {

// The text with the bytes a terminal or a log reader would misread written as
// \xNN: control characters other than line feed and tab, and bytes that are
// not well-formed UTF-8 (such as those of a damaged file). The engine log
// writes every entry this way.
std::string EscapeBytes(std::string_view text);

}  // namespace Vell::Text
