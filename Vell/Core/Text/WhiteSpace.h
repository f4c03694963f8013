#pragma once
#include <string>
#include <string_view>

namespace Vell::Text {

// White space as the C# runtime's char.IsWhiteSpace knows it: the space,
// line and paragraph separators and the controls U+0009-U+000D and U+0085.
bool IsWhiteSpace(char16_t c);

// The text without leading and trailing white space, as string.Trim() gives it.
std::string Trim(std::string_view utf8);

}  // namespace Vell::Text
