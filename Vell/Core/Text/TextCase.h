#pragma once
#include <string>
#include <string_view>

// Case mapping one character at a time, so a text keeps its length in code
// units (the German sharp s stays as it is). A culture name such as "tr-TR"
// selects that language's rules; the invariant forms use none.
namespace Vell::Text {

std::string ToUpperInvariant(std::string_view text);
std::string ToLowerInvariant(std::string_view text);
std::string ToUpper(std::string_view text, std::string_view culture);
std::string ToLower(std::string_view text, std::string_view culture);

}  // namespace Vell::Text
